// The frame every screen of the game is built on: the layout scale, the screen
// overlay, the back-key and touch listeners, the first-touch rule, button press
// feedback and effect playing. A screen derives from Screen, builds itself in
// `init()` and answers the four handlers.
#pragma once

#include <functional>
#include <string>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace felquist {

class Screen : public fq::Layer {
public:
    /// A new scene holding `screen` at z 0 (an empty scene if the screen failed to build).
    static fq::Scene* sceneWith(fq::Layer* screen);

    virtual void onBackKey() {}
    virtual void onTouchesBegan(const fq::Touches& touches) {}
    virtual void onTouchesMoved(const fq::Touches& touches) {}
    virtual void onTouchesEnded(const fq::Touches& touches) {}

protected:
    /// Reads the window size and works out sx, sy and s.
    void computeLayoutScale();
    /// Adds the screen overlay at z 100, squeezing this screen.
    void addScreenOverlay();
    /// A back-key listener (its released callback calls onBackKey for the back key
    /// only) and one all-at-once touch listener.
    void registerListeners();
    /// The touch listener alone; a cancelled touch counts as ended.
    void registerTouchListener();
    /// The first touch of the event in this screen's own space.
    fq::Vec2 touchPoint(const fq::Touches& touches) const;

    /// A sprite of `file` at (x·sx, y·sy), scale s·k, added at z.
    fq::Sprite* addSprite(const std::string& file, float x, float y, float k = 1.0f, int z = 1);
    /// A full-window picture at the centre, stretched by sx and sy.
    fq::Sprite* addBackground(const std::string& file, int z = 1);

    /// Button press feedback: closes the gate, stops the button's actions, plays
    /// `sound`, pulses the button (s·0.9 and back in 0.1 s each), and runs `then`
    /// 0.3 s later as the timer `key`.
    void pressButton(fq::Sprite* button, const char* sound, std::function<void()> then, const std::string& key);

    static void playEffect(const char* file);
    static void storeBool(const char* key, bool value);
    static void storeInt(const char* key, int value);

    fq::Size winSize;
    float scalefactorx = 0.0f;
    float scalefactory = 0.0f;
    float scalefactor = 0.0f;  // the mean of both
    bool touchGate = false;    // true while taps must be ignored
};

}  // namespace felquist
