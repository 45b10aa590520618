// Reading the next scene's pictures and particle files ahead, a few a frame,
// while a scene that does little (a loading screen) shows. What is read goes
// into the texture cache and the particle-file store, where the next scene's
// loads find it; the rest loads at use as ever. Nothing is reported here: a file
// that cannot be had is left for its use to try and report, so what a run logs
// does not change.
//
// The director advances the preload once a frame and tells it of each scene
// swap. It holds what it read past the texture cache's eviction at the first
// swap, so the scene that comes in finds the pictures it loads later in its play,
// and lets go at the next swap; or at the first, when the scene that came in took
// none of them (another scene was entered).
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Texture.h"

namespace fq {

class Preload {
public:
    static Preload& shared();

    /// Starts reading `pictures` and `particleFiles` (asset names), in that order after each
    /// particle file's own picture; lets go of what an earlier preload holds.
    void start(std::span<const char* const> pictures, std::span<const char* const> particleFiles);
    /// Reads (and, when pixels are wanted, decodes) the next files until `budget` has passed;
    /// at least one file per call while any is left, none in the frame of start(), which has
    /// the new screen's own pictures to draw.
    void advance(std::chrono::microseconds budget);
    /// Whether every file has been tried.
    bool finished() const { return pending_.empty(); }

    /// Set by a renderer that copies pixels: pictures are then decoded ahead too, and offered
    /// to it for copying through takeForCopy.
    void setPixelsWanted(bool wanted) { pixelsWanted_ = wanted; }
    /// The next decoded picture no renderer has copied yet, or null. A picture decoded in this
    /// frame's advance waits for the next frame, so one frame does not both decode and upload.
    TexturePtr takeForCopy();

    /// The director swaps scenes: held files are let go as the class comment says.
    void sceneSwapping();
    /// Forgets everything, pixelsWanted too (director reset).
    void clear();

    /// The pictures held now (tests).
    std::size_t heldPictures() const { return held_.size(); }

private:
    struct Item {
        std::string name;
        bool particleFile;
    };
    void readNext();
    void release();

    std::deque<Item> pending_;
    std::vector<TexturePtr> held_;
    std::vector<std::string> heldParticleFiles_;
    struct ToCopy {
        std::weak_ptr<Texture> texture;
        unsigned long decodedIn;  // the advance call that decoded it
    };
    std::deque<ToCopy> toCopy_;
    unsigned long advances_ = 0;
    bool waitAFrame_ = false;
    int swapsSinceStart_ = 0;
    bool pixelsWanted_ = false;
};

}  // namespace fq
