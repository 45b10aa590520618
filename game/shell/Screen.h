// The frame every screen of the game is built on: the layout scale, the screen
// overlay, the back-key and touch listeners, the first-touch rule, button press
// feedback and effect playing. A screen derives from Screen, builds itself in
// `init()` and answers the four handlers.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/shell/Layout.h"

namespace felquist {

class Screen : public fq::Layer {
public:
    /// A new scene holding `screen` at z 0 (an empty scene if the screen failed to build).
    static fq::Scene* sceneWith(fq::Layer* screen);

    /// A new scene holding a new screen of this class (see ScreenClass), or null.
    virtual fq::Scene* restartScene() { return nullptr; }

    /// True once the screen has started to leave (its scene is about to be replaced or
    /// covered); its panels then open nothing more.
    bool isLeaving() const { return leaving; }
    /// The screen a panel or overlay lies on (its nearest Screen ancestor) is leaving.
    static bool hostIsLeaving(const fq::Node* node);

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

    /// Adds the rows in order, to `root` (the screen itself by default) or to an
    /// earlier row, and stores each sprite in its row's slot. Rows with a piece are
    /// built by `buildPiece`. Returns the sprites row by row, for screens that keep
    /// a run of rows in an array rather than in slots.
    template <class Owner>
    std::vector<fq::Sprite*> addLayout(Owner* owner, std::span<const LayoutRow<Owner>> rows,
                                       fq::Node* root = nullptr) {
        std::vector<fq::Sprite*> built;
        built.reserve(rows.size());
        for (const LayoutRow<Owner>& row : rows) {
            fq::Node* parent = root ? root : this;
            if (row.parent >= 0 && row.parent < static_cast<int>(built.size())) parent = built[row.parent];
            fq::Sprite* sprite = row.piece != kNoPiece ? buildPiece(row.piece)
                                                       : addRow({row.file, row.at, row.k, row.ky, row.z, row.fit,
                                                                 row.anchor, row.opacity, row.visible, row.rotation,
                                                                 row.tag, row.shift},
                                                                parent);
            built.push_back(sprite);
            if (row.slot) owner->*row.slot = sprite;
        }
        return built;
    }
    /// The sprite of a frame's own row (a hint hand, a shared button); none by default.
    virtual fq::Sprite* buildPiece(int piece) { return nullptr; }

    /// Button press feedback: closes the gate, stops the button's actions, plays
    /// `sound`, pulses the button (s·0.9 and back in 0.1 s each), and runs `then`
    /// 0.3 s later as the timer `key`.
    void pressButton(fq::Sprite* button, const char* sound, std::function<void()> then, const std::string& key);
    /// Ignores taps for `delay` seconds; `timer` names the timer that lets them in again.
    void closeTouchGate(float delay, const char* timer);

    static void playEffect(const char* file);
    /// One of the four praise lines, drawn uniformly.
    static void playPraiseVoice();
    static void storeBool(const char* key, bool value);
    static void storeInt(const char* key, int value);

    /// One sprite's look, as in a layout row (the same defaults) without its slot.
    struct RowLook {
        const char* file = nullptr;
        fq::Vec2 at{};
        float k = 1.0f;
        float ky = 0.0f;
        int z = 1;
        Fit fit = Fit::Mean;
        fq::Vec2 anchor{0.5f, 0.5f};
        int opacity = 255;
        bool visible = true;
        float rotation = 0.0f;
        int tag = -1;
        fq::Vec2 shift{};
    };
    fq::Sprite* addRow(const RowLook& row, fq::Node* parent);

    fq::Size winSize;
    float scalefactorx = 0.0f;
    float scalefactory = 0.0f;
    float scalefactor = 0.0f;  // the mean of both
    bool touchGate = false;    // true while taps must be ignored
    bool leaving = false;      // the screen's way out has been pressed
};

}  // namespace felquist
