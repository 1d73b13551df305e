#pragma once
/// Puts an HTTP service in the frame loop: it owns the service and polls it at each frame's
/// begin, so requests complete on the main thread where routines poll their responses.
#include <memory>

#include "engine/core/World.h"
#include "engine/services/HttpService.h"

namespace engine {

class HttpSystem : public WorldSystem {
public:
    explicit HttpSystem(std::unique_ptr<HttpService> service) : m_service(std::move(service)) {}
    HttpService& Service() { return *m_service; }
    void OnFrameBegin(World&) override { m_service->Poll(); }

private:
    std::unique_ptr<HttpService> m_service;
};

} // namespace engine
