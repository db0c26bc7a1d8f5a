#include "engine/ui/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>

#include "engine/services/Log.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Sound.h"

namespace noughts::engine {
namespace {

struct Clip {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
};

bool gOpen = false;
bool gTried = false;
std::map<std::string, std::unique_ptr<Clip>, std::less<>> gClips;

Mix_Chunk* ChunkFor(const std::string& name) {
    auto it = gClips.find(name);
    if (it != gClips.end()) {
        return it->second->chunk;
    }
    const Sound* sound = Resources::LoadSound(name);
    if (sound == nullptr) {
        Log::Warning(Str("Audio: no sound named ", name));
        gClips[name] = std::make_unique<Clip>();
        return nullptr;
    }
    auto clip = std::make_unique<Clip>();
    clip->samples = sound->Render();
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    static_cast<Uint32>(clip->samples.size() * sizeof(int16_t)));
    Mix_Chunk* chunk = clip->chunk;
    gClips[name] = std::move(clip);
    return chunk;
}

}  // namespace

bool Audio::Open() {
    if (gOpen) {
        return true;
    }
    gTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Str("Audio: no sound device (", SDL_GetError(), "); playing silently"));
        return false;
    }
    if (Mix_OpenAudio(Sound::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(Str("Audio: the mixer did not open (", Mix_GetError(), "); playing silently"));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    gOpen = true;
    return true;
}

void Audio::Close() {
    if (!gOpen) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : gClips) {
        if (clip->chunk != nullptr) {
            Mix_FreeChunk(clip->chunk);
        }
    }
    gClips.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

bool Audio::IsOpen() {
    return gOpen;
}

int Audio::Play(const std::string& name, float volume, bool loop) {
    if (!gOpen) {
        return -1;
    }
    Mix_Chunk* chunk = ChunkFor(name);
    if (chunk == nullptr) {
        return -1;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) {
        Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
    }
    return channel;
}

namespace {
bool Owns(int channel, const std::string& name) {
    if (!gOpen || channel < 0 || Mix_Playing(channel) == 0) {
        return false;
    }
    auto it = gClips.find(name);
    return it != gClips.end() && it->second->chunk != nullptr &&
           Mix_GetChunk(channel) == it->second->chunk;
}
}  // namespace

void Audio::Stop(int channel, const std::string& name) {
    if (Owns(channel, name)) {
        Mix_HaltChannel(channel);
    }
}

bool Audio::IsPlaying(int channel, const std::string& name) {
    return Owns(channel, name);
}

}  // namespace noughts::engine
