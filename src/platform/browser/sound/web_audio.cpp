#include "platform/browser/sound/web_audio.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, velmora_audio_open, (), {
    if (Module.velmoraAudio) return;
    const audio = Module.velmoraAudio = {context: new AudioContext(), buffers: new Map(), durations: new Map(),
                                         channels: new Map(), next: 1};
    const wake = () => audio.context.resume();
    for (const type of ["pointerdown", "keydown", "touchstart"]) window.addEventListener(type, wake, {capture: true});
    // The page's package lists the voice clips rather than holding them. Each is put in as an empty file, so that the
    // program finds the call, and an empty file is fetched from the page's server, which serves the asset root's files
    // below velmora/, when it is first played.
    const sounds = "/lib/velmora/Sound/";
    try {
        for (const name of new TextDecoder().decode(FS.readFile(sounds + "voices.txt")).split("\n")) {
            if (!name) continue;
            const file = sounds + name;
            FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
            FS.writeFile(file, new Uint8Array(0));
        }
    } catch (error) {
        console.warn("No spoken calls: " + error);
    }
    audio.bytes = file => {
        const packaged = FS.readFile(file);
        if (packaged.length) return packaged.slice().buffer;
        const address = file.replace(new RegExp("^.*?/lib/velmora/"), "velmora/");
        return fetch(address).then(response => {
            if (!response.ok) throw new Error(address + ": " + response.status);
            return response.arrayBuffer();
        });
    };
    audio.buffer = file => {
        let buffer = audio.buffers.get(file);
        if (!buffer) {
            buffer = new Promise(resolve => resolve(audio.bytes(file)))
                .then(bytes => audio.context.decodeAudioData(bytes))
                .then(decoded => { audio.durations.set(file, decoded.duration); return decoded; });
            buffer.catch(error => {
                console.warn("No sound from " + file + ": " + error);
                // The page's server may answer at the next try.
                audio.buffers.delete(file);
            });
            audio.buffers.set(file, buffer);
        }
        return buffer;
    };
});

EM_JS(int, velmora_audio_start, (const char* path, double volume, double from, int repeats, int kept), {
    const audio = Module.velmoraAudio;
    // Before the page's first press the browser allows no sound. The press itself wakes the audio, which then runs a
    // moment later: a sound that the press caused waits for it rather than being lost.
    const pressed = navigator.userActivation ? navigator.userActivation.hasBeenActive : false;
    if (audio.context.state !== "running" && !pressed) return 0;
    const id = audio.next++;
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    gain.connect(audio.context.destination);
    const channel = {gain, source: null, stopped: false};
    audio.channels.set(id, channel);
    audio.buffer(UTF8ToString(path)).then(buffer => {
        if (channel.stopped) return;
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = repeats !== 0;
        source.connect(gain);
        source.onended = () => { if (!kept) audio.channels.delete(id); };
        source.start(0, Math.min(from, buffer.duration));
        if (repeats > 0) source.stop(audio.context.currentTime + (repeats + 1) * buffer.duration - from);
        channel.source = source;
    }, () => { if (!kept) audio.channels.delete(id); });
    return id;
});

EM_JS(void, velmora_audio_volume, (int id, double volume), {
    const channel = Module.velmoraAudio.channels.get(id);
    if (channel) channel.gain.gain.value = volume;
});

EM_JS(void, velmora_audio_stop, (int id), {
    const audio = Module.velmoraAudio;
    const channel = audio.channels.get(id);
    if (!channel) return;
    channel.stopped = true;
    if (channel.source) channel.source.stop();
    channel.gain.disconnect();
    audio.channels.delete(id);
});

EM_JS(double, velmora_audio_duration, (const char* path), {
    const audio = Module.velmoraAudio;
    const file = UTF8ToString(path);
    if (!audio.durations.has(file)) audio.buffer(file);
    return audio.durations.get(file) || 0;
});
// clang-format on

namespace velmora {
namespace {

class WebChannel final : public Audio::Channel {
public:
    explicit WebChannel(int id) : id_(id) {}
    ~WebChannel() override { velmora_audio_stop(id_); }
    void setVolume(double volume) override { velmora_audio_volume(id_, volume); }

private:
    int id_;
};

double seconds(Millis time) {
    return std::chrono::duration<double>(time).count();
}

}  // namespace

WebAudio::WebAudio() {
    velmora_audio_open();
}

void WebAudio::play(const QString& file) {
    velmora_audio_start(file.toUtf8().constData(), 1, 0, 0, 0);
}

std::unique_ptr<Audio::Channel> WebAudio::start(const QString& file, Playback playback) {
    const int id =
        velmora_audio_start(file.toUtf8().constData(), playback.volume, seconds(playback.from), playback.repeats, 1);
    return id ? std::make_unique<WebChannel>(id) : nullptr;
}

Millis WebAudio::duration(const QString& file) {
    return std::chrono::duration_cast<Millis>(
        std::chrono::duration<double>(velmora_audio_duration(file.toUtf8().constData())));
}

}  // namespace velmora
