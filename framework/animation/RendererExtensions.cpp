// Both generations' renderer shortcuts: one recipe (RendererShortcuts.h), two sets of classes.
#include "framework/animation/RendererShortcuts.h"
#include "framework/animation/Vell_RendererExtensions.h"
#include "framework/animation/VellRendererExtensions.h"

namespace Vellora {

using Which = AnimatedMaterial;

namespace Animation {
// Each call adds another animator to the renderer's object. The result is null when there is no
// material, so check it before use.
VellMaterialColorAnimator* VellRendererExtensions::MaterialColorTo(engine::Renderer& r, const engine::Color& c, float d, Ease e) {
    return shortcuts::ColorTo<VellMaterialColorAnimator>(r, Which::Own, c, d, e);
}
// The selector decides only where the start colour is read, while the animator type decides which
// material is written. Keep the two in step, or the tween starts from the wrong colour.
VellSharedMaterialColorAnimator* VellRendererExtensions::SharedMaterialColorTo(engine::Renderer& r, const engine::Color& c, float d, Ease e) {
    return shortcuts::ColorTo<VellSharedMaterialColorAnimator>(r, Which::Shared, c, d, e);
}
} // namespace Animation

namespace Vell_Animation {
Vell_MaterialColorAnimator* Vell_RendererExtensions::MaterialColorTo(engine::Renderer& r, const engine::Color& c, float d, Ease e) {
    return shortcuts::ColorTo<Vell_MaterialColorAnimator>(r, Which::Own, c, d, e);
}
// Takes the older generation's own ease type, so the two sets of shortcuts cannot be mixed by
// accident.
Vell_SharedMaterialColorAnimator* Vell_RendererExtensions::SharedMaterialColorTo(engine::Renderer& r, const engine::Color& c, float d, Ease e) {
    return shortcuts::ColorTo<Vell_SharedMaterialColorAnimator>(r, Which::Shared, c, d, e);
}
} // namespace Vell_Animation

} // namespace Vellora
