/*
 * Plays sound through JavaScript functions embedded with EM_JS, while the RecordingSound base
 * keeps the record of calls. Each playback override calls the base first and then the page's side,
 * whose state lives in one object on Module and so outlasts any single WebSound. Calls that must
 * work on a fresh page run webAudioInit first; the others do nothing until that object exists.
 * Effects go through an audio context, music through a media element, so music can play even where
 * there is no context.
 */
#include "engine/platform/web/WebSound.h"

#include <emscripten.h>

#include <cstdio>

namespace fq {
namespace {

// The bodies below are JavaScript, which clang-format would break.
// clang-format off
// The page's side. `Module.felquistAudio` holds the context, the decoded effects by file, the
// playing effects by id and the music element; the page resumes the context at the first touch.
EM_JS(void, webAudioInit, (), {
    if (Module.felquistAudio) return;
    const Ctx = window.AudioContext || window.webkitAudioContext;
    const audio = {ctx : Ctx ? new Ctx() : null, buffers : new Map(), playing : new Map(), effectsVolume : 1,
                   paused : false, music : null, musicWanted : false, nextId : 1};
    Module.felquistAudio = audio;
    audio.unlock = function() {
        // Both steps check the state first, so the page may call unlock on every touch. Music that
        // was paused or stopped has musicWanted false and stays silent.
        if (audio.ctx && audio.ctx.state == "suspended") audio.ctx.resume();
        if (audio.music && audio.musicWanted && audio.music.paused) audio.music.play().catch(function(){});
    };
});

// Starts the effect once its file is decoded, which is after this function has returned. The path
// is copied into a JavaScript string first, because the C string may be gone by then. A file that
// cannot be read or decoded plays nothing.
EM_JS(void, webAudioPlayEffect, (const char* path, int id, int loop, float pitch, float pan, float gain), {
    const audio = Module.felquistAudio;
    if (!audio || !audio.ctx) return;
    const file = UTF8ToString(path);
    const start = function(buffer) {
        // Checked when decoding ends, not when the call is made: an effect that becomes ready
        // during a pause is dropped, not held for the resume.
        if (!buffer || audio.paused) return;
        const source = audio.ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = !!loop;
        source.playbackRate.value = pitch;
        const level = audio.ctx.createGain();
        // The effect's own gain is stored apart from the shared volume so that either can be
        // reapplied later: gain 0.5 at volume 0.8 plays at 0.4.
        level.gain.value = gain * audio.effectsVolume;
        let node = source.connect(level);
        // Browsers without a stereo panner play the effect centred, with the gain node wired
        // straight to the output.
        if (audio.ctx.createStereoPanner) {
            const panner = audio.ctx.createStereoPanner();
            panner.pan.value = pan;
            node = node.connect(panner);
        }
        node.connect(audio.ctx.destination);
        audio.playing.set(id, {source : source, level : level, gain : gain});
        // Effects that end by themselves leave the map here; looping ones stay until they are
        // stopped.
        source.onended = function() { audio.playing.delete(id); };
        source.start();
    };
    let decoded = audio.buffers.get(file);
    if (!decoded) {
        let bytes;
        try {
            bytes = FS.readFile(file);
        } catch (e) {
            // Nothing is cached for a failed read, so the next play tries the file again.
            return;
        }
        // decodeAudioData takes over the buffer it is given, and bytes may be a view into a larger
        // one, so it gets a copy of just this file's range.
        decoded = audio.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
                      .catch(function() { return null; });
        // The promise is cached, not the finished buffer, so a second play during decoding shares
        // the same work. A failed decode is cached as null and keeps that file silent.
        audio.buffers.set(file, decoded);
    }
    decoded.then(start);
});

EM_JS(void, webAudioEffects, (int op), {
    // 0 stop, 1 pause, 2 resume: pause and resume suspend the whole context, music aside.
    const audio = Module.felquistAudio;
    if (!audio || !audio.ctx) return;
    if (op == 0) {
        // stop() can throw on a source in the wrong state; catching it lets the loop reach the
        // others.
        audio.playing.forEach(function(p) { try { p.source.stop(); } catch (e) {} });
        audio.playing.clear();
    } else if (op == 1) {
        audio.paused = true;
        // Pausing only mutes: the sources run on, so a short effect can end before the resume.
        audio.playing.forEach(function(p) { p.level.gain.value = 0; });
    } else {
        audio.paused = false;
        // Rebuilds each level from the stored gain, since the pause overwrote it with 0.
        audio.playing.forEach(function(p) { p.level.gain.value = p.gain * audio.effectsVolume; });
    }
});

EM_JS(void, webAudioEffectsVolume, (float volume), {
    const audio = Module.felquistAudio;
    if (!audio) return;
    audio.effectsVolume = volume;
    audio.playing.forEach(function(p) { p.level.gain.value = p.gain * volume; });
});

// The path and loop are read only by op 0 and the volume only by op 4, so callers pass fillers for
// the rest.
EM_JS(void, webAudioMusic, (int op, const char* path, int loop, float volume), {
    // 0 play path, 1 pause, 2 resume, 3 stop, 4 volume.
    const audio = Module.felquistAudio;
    if (!audio) return;
    if (op == 0) {
        if (audio.music) {
            audio.music.pause();
            // The object URL keeps the old file's bytes in memory until it is revoked.
            URL.revokeObjectURL(audio.music.src);
        }
        let bytes;
        try {
            bytes = FS.readFile(UTF8ToString(path));
        } catch (e) {
            audio.music = null;
            return;
        }
        const music = new Audio(URL.createObjectURL(new Blob([bytes], {type : "audio/mpeg"})));
        music.loop = !!loop;
        // A volume set before any music was played is kept on the audio object and applied here;
        // without one the music starts at 1.
        music.volume = audio.musicVolume == undefined ? 1 : audio.musicVolume;
        audio.music = music;
        audio.musicWanted = true;
        music.play().catch(function(){});  // before the first touch: started by the page's unlock
    } else if (op == 4) {
        audio.musicVolume = volume;
        if (audio.music) audio.music.volume = volume;
    } else if (audio.music) {
        if (op == 1) {
            audio.musicWanted = false;
            audio.music.pause();
        } else if (op == 2) {
            audio.musicWanted = true;
            audio.music.play().catch(function(){});
        } else {
            audio.musicWanted = false;
            audio.music.pause();
            // Stop differs from pause only in this rewind, so a resume after a stop plays from the
            // beginning.
            audio.music.currentTime = 0;
        }
    }
});

// clang-format on

}  // namespace

// The page's audio would play on after this object is gone, so music and effects are stopped here.
// This goes straight to the page and adds nothing to the record.
WebSound::~WebSound() {
    webAudioMusic(3, "", 0, 0);
    webAudioEffects(0);
}

void WebSound::playBackgroundMusic(const std::string& file, bool loop) {
    RecordingSound::playBackgroundMusic(file, loop);
    webAudioInit();
    // With folder "/assets" and file "a.mp3" the page reads "/assets/a.mp3". The final 0 is not a
    // volume: op 0 ignores it.
    webAudioMusic(0, (folder_ + "/" + file).c_str(), loop, 0);
}

void WebSound::pauseBackgroundMusic() {
    RecordingSound::pauseBackgroundMusic();
    webAudioMusic(1, "", 0, 0);
}

void WebSound::resumeBackgroundMusic() {
    RecordingSound::resumeBackgroundMusic();
    webAudioMusic(2, "", 0, 0);
}

void WebSound::stopBackgroundMusic() {
    RecordingSound::stopBackgroundMusic();
    webAudioMusic(3, "", 0, 0);
}

void WebSound::setBackgroundMusicVolume(float volume) {
    RecordingSound::setBackgroundMusicVolume(volume);
    // Creates the page's state if needed, so that a volume set before the first music is not lost.
    webAudioInit();
    webAudioMusic(4, "", 0, volume);
}

unsigned WebSound::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The recorder hands out the id, and the page files the playing source under the same number.
    const unsigned id = RecordingSound::playEffect(file, loop, pitch, pan, gain);
    webAudioInit();
    webAudioPlayEffect((folder_ + "/" + file).c_str(), static_cast<int>(id), loop, pitch, pan, gain);
    return id;
}

void WebSound::pauseAllEffects() {
    RecordingSound::pauseAllEffects();
    webAudioEffects(1);
}

void WebSound::resumeAllEffects() {
    RecordingSound::resumeAllEffects();
    webAudioEffects(2);
}

void WebSound::stopAllEffects() {
    RecordingSound::stopAllEffects();
    webAudioEffects(0);
}

void WebSound::setEffectsVolume(float volume) {
    RecordingSound::setEffectsVolume(volume);
    webAudioInit();
    webAudioEffectsVolume(volume);
}

std::string WebSound::effectsJson() const {
    std::string out = "[";
    for (const EffectCall& e : effects()) {
        char time[32];
        std::snprintf(time, sizeof time, "%.4f", e.time);
        // Longer than the opening bracket means an entry is already there, so the first gets no
        // comma and an empty record gives "[]".
        if (out.size() > 1) out += ",";
        out += std::string("{\"time\":") + time + ",\"op\":\"" + e.op + "\",\"file\":\"" + e.file +
               "\",\"loop\":" + (e.loop ? "true" : "false") + "}";
    }
    return out + "]";
}

}  // namespace fq
