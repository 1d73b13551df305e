/*
 * Plays the voices' sounds through OpenAL with a limited pool of sources. A play either holds a
 * source, and OpenAL keeps its position, or runs silently, and its frame counter is advanced here
 * by the same amount of time. Each step advances the silent plays, hands the sources to the most
 * recently started ones and drops buffers of dead clips. A device plays to the sound card, renders
 * on request through a loopback, or, with no OpenAL context at all, just keeps time. OpenAL calls
 * act on the current context, so the methods make their own current first.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Check.h"

namespace engine {

namespace {
// OpenAL is right-handed and faces -z; the engine faces +z.
void ToAL(const Vector3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// A source limit of 0 is allowed: every play then runs silently.
AudioDeviceSettings Sanitised(AudioDeviceSettings s) {
    if (s.frequency < 8000 || s.frequency > 192000) {
        LogWarning("AudioDevice: output rate " + std::to_string(s.frequency) + " Hz is not usable, using 48000");
        s.frequency = 48000;
    }
    s.maxSources = std::clamp(s.maxSources, 0, 4096);
    return s;
}

// Renders in slices so a long step never needs one huge OpenAL call.
constexpr std::int64_t kSliceFrames = 4096;
} // namespace

AudioDevice::AudioDevice(Kind kind, ALCdevice* device, ALCcontext* context)
    : m_kind(kind), m_device(device), m_context(context) {}

// Falls back in steps and does not answer null: the sound card, then a loopback whose output is
// thrown away, then a device without a context. A device that opens but gives no context is closed
// before falling back.
std::unique_ptr<AudioDevice> AudioDevice::Open(const std::string& name, AudioDeviceSettings settings) {
    settings = Sanitised(settings);
    if (ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str())) {
        const ALCint attrs[] = {ALC_FREQUENCY, settings.frequency, ALC_MONO_SOURCES, settings.maxSources, 0};
        if (ALCcontext* context = alcCreateContext(device, attrs))
            return Adopt(Kind::Playback, device, context, settings);
        alcCloseDevice(device);
    }
    LogWarning("AudioDevice: no sound device, playing silently");
    if (auto silent = CreateLoopback(settings, Kind::Silent)) return silent;
    // Not even a loopback: every play stays silent and is timed by the device alone.
    auto bare = std::unique_ptr<AudioDevice>(new AudioDevice(Kind::Silent, nullptr, nullptr));
    bare->m_frequency = settings.frequency;
    return bare;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(AudioDeviceSettings settings) {
    auto device = CreateLoopback(Sanitised(settings), Kind::Loopback);
    FAIL_IF_V(!device, nullptr, "AudioDevice: OpenAL Soft offers no loopback device");
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::CreateLoopback(AudioDeviceSettings settings, Kind kind) {
    // The loopback calls are an OpenAL extension, so they are looked up at run time, and a missing
    // one means no loopback.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return nullptr;
    ALCdevice* device = open(nullptr);
    if (!device) return nullptr;
    // Plain stereo with no HRTF and no limiter, so levels are the voices' gains and nothing else.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, settings.frequency, ALC_HRTF_SOFT, ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MONO_SOURCES, settings.maxSources, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto result = Adopt(kind, device, context, settings);
    // A set render function is what tells Update and Render that there is something to mix; the
    // device without a context leaves it empty.
    result->m_render = render;
    return result;
}

std::unique_ptr<AudioDevice> AudioDevice::Adopt(Kind kind, ALCdevice* device, ALCcontext* context,
                                                AudioDeviceSettings settings) {
    auto d = std::unique_ptr<AudioDevice>(new AudioDevice(kind, device, context));
    d->MakeCurrent();
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    // OpenAL may run at another rate than the one asked for. Frames are counted at the actual
    // rate, or rendered time would drift from the plays' time.
    d->m_frequency = frequency > 0 ? frequency : settings.frequency;
    d->m_float32 = alIsExtensionPresent("AL_EXT_FLOAT32");
    // Clears any older error, so that the check in the loop sees just its own call.
    alGetError();
    // Takes sources until the limit or the first refusal, so the pool may be smaller than asked
    // for. The count kept afterwards is the budget Rebalance shares out.
    while (int(d->m_allSources.size()) < settings.maxSources) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        d->m_allSources.push_back(source);
    }
    d->m_sourceCount = int(d->m_allSources.size());
    // Reversed because sources are taken from the back: the first one generated is the first one
    // used.
    d->m_freeSources.assign(d->m_allSources.rbegin(), d->m_allSources.rend());
    d->SetListener(d->m_listenerPosition, d->m_listenerRotation);
    return d;
}

// The order matters. Plays give back their sources while the context still exists, sources go
// before the buffers they could hold, and the context is made not current before it is destroyed.
// The device closes last, as OpenAL refuses to close one that still has a context.
AudioDevice::~AudioDevice() {
    MakeCurrent();
    for (AudioVoice* voice : m_voices) {
        voice->ForEachPlay([&](AudioPlay& p) { Release(p); });
        voice->Orphan();
    }
    m_voices.clear();
    if (m_context) {
        if (!m_allSources.empty()) alDeleteSources(ALsizei(m_allSources.size()), m_allSources.data());
        for (auto& [clip, buffer] : m_buffers) alDeleteBuffers(1, &buffer.name);
        if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }
    if (m_device) alcCloseDevice(m_device);
}

// Several devices may live at once (tests); OpenAL works on the current context only.
void AudioDevice::MakeCurrent() const {
    if (m_context && alcGetCurrentContext() != m_context) alcMakeContextCurrent(m_context);
}

void AudioDevice::Update(float unscaledDeltaTime) {
    // The negated comparison also catches NaN, which fails every ordering test.
    WARN_FAIL_IF(!(unscaledDeltaTime >= 0.0f) || std::isinf(unscaledDeltaTime),
                 "AudioDevice: frame time " + std::to_string(unscaledDeltaTime) + " cannot advance sound");
    if (m_kind == Kind::Playback) {
        Step(unscaledDeltaTime);
        return;
    }
    // A silent device renders its share and throws it away, in slices: nothing is kept.
    m_renderedSeconds += unscaledDeltaTime;
    // Rounds the running total, not each step, so fractions of a frame are not lost. At 44100 Hz,
    // steps of 1/128 s are 344.53 frames each and come out as 345, 344, 345, 344, which is 1378
    // after four steps, against an exact 1378.125.
    const std::int64_t target = std::llround(m_renderedSeconds * m_frequency);
    const std::int64_t frames = target - m_renderedFrames;
    m_renderedFrames = target;
    if (m_render) {
        MakeCurrent();
        m_output.resize(size_t(std::min(frames, kSliceFrames)) * 2);
        for (std::int64_t done = 0; done < frames; done += kSliceFrames)
            m_render(m_device, m_output.data(), ALCsizei(std::min(kSliceFrames, frames - done)));
    }
    m_output.clear();
    // Steps by the whole frames rendered instead of the time passed in, so that silent plays stay
    // level with the sourced ones.
    Step(double(frames) / m_frequency);
}

// The span points into the device's own output buffer, so it holds until the next Render or
// Update. Time rendered here also counts towards the total that Update uses.
std::span<const float> AudioDevice::Render(double seconds) {
    WARN_FAIL_IF_V(m_kind == Kind::Playback, {}, "AudioDevice: only a loopback or silent device renders");
    WARN_FAIL_IF_V(!(seconds >= 0.0) || std::isinf(seconds), {},
                   "AudioDevice: cannot render " + std::to_string(seconds) + " seconds");
    m_renderedSeconds += seconds;
    const std::int64_t target = std::llround(m_renderedSeconds * m_frequency);
    const std::int64_t frames = target - m_renderedFrames;
    m_renderedFrames = target;
    // Filled with zeros first, so a device that cannot mix still returns the right length of
    // silence.
    m_output.assign(size_t(frames) * 2, 0.0f);
    if (m_render) {
        MakeCurrent();
        for (std::int64_t done = 0; done < frames; done += kSliceFrames)
            m_render(m_device, m_output.data() + done * 2, ALCsizei(std::min(kSliceFrames, frames - done)));
    }
    Step(double(frames) / m_frequency);
    return m_output;
}

// After `seconds` of sound: silent plays move on as their sourced twins would have, and the
// sources of plays that ended go to the most recent silent ones.
void AudioDevice::Step(double seconds) {
    if (!m_paused) {
        for (AudioVoice* voice : m_voices) {
            const double speed = voice->m_pitch;
            voice->ForEachPlay([&](AudioPlay& p) {
                // Plays with a source are skipped because OpenAL moves them; counting them here
                // too would keep a second, competing position.
                if (p.paused || p.source != 0 || p.ended) return;
                const double length = p.clip->samples();
                // The position is in the clip's own frames, not the device's: half a second of a
                // 44100 Hz clip at pitch 2 moves it 44100 frames.
                p.frame += seconds * p.clip->frequency() * speed;
                if (p.frame < length) return;
                if (p.loop)
                    p.frame = std::fmod(p.frame, length);
                else
                    p.ended = true;
            });
        }
    }
    Rebalance();
    CollectBuffers();
}

// Voices are held by plain pointer and not owned. The destructor orphans those still attached.
void AudioDevice::Attach(AudioVoice* voice) { m_voices.push_back(voice); }

void AudioDevice::Detach(AudioVoice* voice) { std::erase(m_voices, voice); }

// Shares the sources among the plays that are not paused, newest first. With 32 sources and 40
// such plays, the 8 oldest run silently. Pruning comes first, because the candidates point into
// the voices' plays, which must not change until the end.
void AudioDevice::Rebalance() {
    for (AudioVoice* voice : m_voices) voice->Prune();
    if (!m_context) return;
    MakeCurrent();

    struct Candidate {
        const AudioVoice* voice;
        AudioPlay* play;
    };
    std::vector<Candidate> playing;
    for (AudioVoice* voice : m_voices)
        voice->ForEachPlay([&](AudioPlay& p) {
            // A paused play neither asks for a source nor counts against the budget.
            if (!p.paused) playing.push_back({voice, &p});
        });
    std::sort(playing.begin(), playing.end(),
              [](const Candidate& a, const Candidate& b) { return a.play->started > b.play->started; });

    const size_t budget = m_paused ? 0 : size_t(m_sourceCount);
    // Parking runs before promoting, so that the sources it frees are there to be handed out. A
    // paused device has a budget of 0, so every candidate is parked and none promoted.
    for (size_t i = budget; i < playing.size(); ++i) Park(*playing[i].play);
    for (size_t i = 0; i < std::min(budget, playing.size()); ++i)
        if (playing[i].play->source == 0) Promote(*playing[i].voice, *playing[i].play);
}

// Answers whether the play is still going and, unlike IsSounding, records the end: a source that
// ran out goes back to the pool and the play is marked ended.
bool AudioDevice::Sync(AudioPlay& play) {
    if (play.source == 0) return !play.ended;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(play.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return true;
    Release(play);
    play.ended = true;
    return false;
}

bool AudioDevice::IsSounding(const AudioPlay& play) const {
    if (play.source == 0) return !play.ended;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(play.source, AL_SOURCE_STATE, &state);
    return state != AL_STOPPED;
}

double AudioDevice::FrameOf(const AudioPlay& play) const {
    if (play.source == 0) return play.ended ? 0.0 : play.frame;
    if (!IsSounding(play)) return 0.0;
    ALfloat offset = 0;
    alGetSourcef(play.source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

// The frame is stored even for a silent play, which takes it along as its starting offset when it
// is promoted.
void AudioDevice::Seek(AudioPlay& play, double frame) {
    play.frame = frame;
    if (play.source == 0) return;
    MakeCurrent();
    alSourcef(play.source, AL_SAMPLE_OFFSET, ALfloat(frame));
}

// Takes the source back from a play that goes on silently (or holds), keeping its position.
void AudioDevice::Park(AudioPlay& play) {
    if (play.source == 0) return;
    // A source that has already stopped reports position 0. Saving that would start the finished
    // play again from the beginning, so it is marked ended instead. The position is read before
    // Release, which stops the source.
    if (!IsSounding(play))
        play.ended = true;
    else
        play.frame = FrameOf(play);
    Release(play);
}

void AudioDevice::Release(AudioPlay& play) {
    if (play.source == 0) return;
    MakeCurrent();
    alSourceStop(play.source);
    // OpenAL refuses to change the buffer of a playing source, hence the stop first. Detaching it
    // matters too, because a buffer still attached to a source cannot be deleted.
    alSourcei(play.source, AL_BUFFER, 0);
    m_freeSources.push_back(play.source);
    play.source = 0;
}

void AudioDevice::Apply(const AudioVoice& voice, const AudioPlay& play) {
    if (play.source == 0) return;
    const ALuint s = play.source;
    // Muting sets the gain to 0 but lets the source run, so the play keeps its place. The device
    // volume is not included here: it sits on the listener and scales all sources.
    alSourcef(s, AL_GAIN, voice.m_mute ? 0.0f : voice.m_volume * play.volumeScale);
    alSourcef(s, AL_PITCH, voice.m_pitch);
    alSourcei(s, AL_LOOPING, play.loop ? AL_TRUE : AL_FALSE);
    // A voice that is not spatial sits on the listener, so it is neither panned nor faded.
    alSourcei(s, AL_SOURCE_RELATIVE, voice.m_spatial ? AL_FALSE : AL_TRUE);
    float position[3] = {0, 0, 0};
    if (voice.m_spatial) ToAL(voice.m_position, position);
    alSourcefv(s, AL_POSITION, position);
}

void AudioDevice::Apply(const AudioVoice& voice) {
    if (!m_context) return;
    MakeCurrent();
    voice.ForEachPlay([&](const AudioPlay& p) { Apply(voice, p); });
}

// Gives a silent play a source and carries on from the frame it had reached. On false the play has
// no source and goes on silently, and a later Rebalance tries again.
bool AudioDevice::Promote(const AudioVoice& voice, AudioPlay& play) {
    if (m_freeSources.empty()) return false;
    const ALuint buffer = BufferFor(play.clip);
    if (buffer == 0) return false;
    const ALuint s = m_freeSources.back();
    alGetError();
    alSourcei(s, AL_BUFFER, ALint(buffer));
    // Set before Apply, which does nothing for a play without a source.
    play.source = s;
    m_freeSources.pop_back();
    Apply(voice, play);
    // An offset set on a source that is not playing takes effect when it starts, so this comes
    // before the play call.
    alSourcef(s, AL_SAMPLE_OFFSET, ALfloat(play.frame));
    alSourcePlay(s);
    if (alGetError() == AL_NO_ERROR) return true;
    LogError("AudioDevice: OpenAL would not play clip " + play.clip->name());
    Release(play);
    return false;
}

// Uploads a clip once and finds it again by address. The cache holds the clip weakly, so it does
// not keep it alive, and an expired entry shows that the address has been reused. Answers 0 on
// failure and stores nothing, so the next attempt uploads again.
unsigned AudioDevice::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = m_buffers.find(clip.get());
    if (it != m_buffers.end()) {
        if (!it->second.clip.expired()) return it->second.name;
        // A new clip at a dead clip's address.
        alDeleteBuffers(1, &it->second.name);
        m_buffers.erase(it);
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const bool stereo = clip->channels() == 2;
    if (m_float32) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, clip->data().data(),
                     ALsizei(clip->data().size() * sizeof(float)), clip->frequency());
    } else {
        std::vector<ALshort> pcm(clip->data().size());
        // Without float support the samples become 16-bit: 0.5 turns into 16384, and 1.2 is
        // clamped to 32767 instead of overflowing.
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = ALshort(std::lround(Mathf::Clamp(clip->data()[i], -1.0f, 1.0f) * 32767.0f));
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     ALsizei(pcm.size() * sizeof(ALshort)), clip->frequency());
    }
    if (alGetError() != AL_NO_ERROR) {
        LogError("AudioDevice: OpenAL would not take clip " + clip->name());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    m_buffers[clip.get()] = Buffer{clip, buffer};
    return buffer;
}

// Buffers of clips nobody holds any more; no source can be playing them.
void AudioDevice::CollectBuffers() {
    if (!m_context) return;
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if (it->second.clip.expired()) {
            MakeCurrent();
            alDeleteBuffers(1, &it->second.name);
            it = m_buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioDevice::SetVolume(float volume) {
    // Refused before clamping, so the previous volume stays.
    WARN_FAIL_IF(std::isnan(volume), "AudioDevice: volume is not a number");
    m_volume = Mathf::Clamp01(volume);
    if (!m_context) return;
    MakeCurrent();
    alListenerf(AL_GAIN, m_volume);
}

void AudioDevice::SetPaused(bool paused) {
    if (paused == m_paused) return;
    // Set before Rebalance, which reads it to choose its budget.
    m_paused = paused;
    Rebalance(); // pausing parks every play; unpausing hands the sources out again
}

// The pose is kept even without a context. Adopt calls this with the stored pose, so that a new
// context does not start from OpenAL's own default.
void AudioDevice::SetListener(const Vector3& position, const Quaternion& rotation) {
    m_listenerPosition = position;
    m_listenerRotation = rotation;
    if (!m_context) return;
    MakeCurrent();
    // OpenAL takes the orientation as six floats, the forward direction followed by the up
    // direction.
    float at[6];
    ToAL(rotation * math::Forward, at);
    ToAL(rotation * math::Up, at + 3);
    float pos[3];
    ToAL(position, pos);
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, at);
}

} // namespace engine
