// The frame every screen of the game is built on: the layout scale, the screen
// overlay, the back-key and touch listeners, the first-touch rule, button press
// feedback and effect playing. A screen derives from Screen, builds itself in
// `init()` and answers the four handlers.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/shell/Layout.h"

namespace felquist {

/// A screen method to run later and the name its timer carries (a timer of the
/// same name still pending is replaced). FQ_CALL makes one, naming the method once.
struct NamedCall {
    NamedCall(std::function<void()> call, const char* timerName) : run(std::move(call)), name(timerName) {}

    std::function<void()> run;
    const char* name;
};

/// The calling screen's method `method`, as a NamedCall named after it.
#define FQ_CALL(method) ::felquist::NamedCall([this] { method(); }, #method)

class Screen : public fq::Layer {
public:
    /// A new scene holding `screen` at z 0 (an empty scene if the screen failed to build).
    static fq::Scene* sceneWith(fq::Layer* screen);

    /// A new scene holding a new screen of this class (see ScreenClass), or null.
    virtual fq::Scene* restartScene() { return nullptr; }

    /// True once the screen has started to leave (its scene is about to be replaced or
    /// covered); its back key and its panels then open nothing more.
    bool isLeaving() const { return leaving; }
    /// The screen a panel or overlay lies on (its nearest Screen ancestor) is leaving.
    static bool hostIsLeaving(const fq::Node* node);

    virtual void onBackKey() {}
    virtual void onTouchesBegan(const fq::Touches& touches) {}
    virtual void onTouchesMoved(const fq::Touches& touches) {}
    virtual void onTouchesEnded(const fq::Touches& touches) {}

protected:
    Screen() = default;
    /// A screen whose touch gate is reopened by the timer `gateCallback`, the
    /// class's own name for its gate callback ("touch_true", "touch_True", ...).
    explicit Screen(const char* gateCallback) : gateCallbackName(gateCallback) {}

    /// Reads the window size and works out sx, sy and s.
    void computeLayoutScale();
    /// A point of the 1024 x 768 design space in this screen's space: (x·sx, y·sy).
    fq::Vec2 toScreen(fq::Vec2 design) const { return {design.x * scalefactorx, design.y * scalefactory}; }
    /// A design rectangle in this screen's space: its corner and its size, each axis by its own factor.
    fq::Rect toScreen(const fq::Rect& design) const {
        return {design.origin.x * scalefactorx, design.origin.y * scalefactory, design.size.width * scalefactorx,
                design.size.height * scalefactory};
    }
    /// Adds the screen overlay at z 100, squeezing this screen.
    void addScreenOverlay();
    /// A back-key listener (its released callback calls onBackKey for the back key
    /// only, and not once the screen is leaving) and one all-at-once touch listener.
    void registerListeners();
    /// The touch listener alone; a cancelled touch counts as ended.
    void registerTouchListener();
    /// The first touch of the event in this screen's own space.
    fq::Vec2 touchPoint(const fq::Touches& touches) const;

    /// A sprite of `file` at (x·sx, y·sy), scale s·k, added at z.
    fq::Sprite* addSprite(const std::string& file, float x, float y, float k = 1.0f, int z = 1);
    /// A full-window picture at the centre, stretched by sx and sy.
    fq::Sprite* addBackground(const std::string& file, int z = 1);

    /// Adds the rows in order, to `root` (the screen itself by default) or to the
    /// sprite of the row their parent names, and stores each sprite in its row's
    /// slot. Rows with a piece are built by `buildPiece`.
    template <class Owner>
    void addLayout(Owner* owner, LayoutTable<Owner> table, fq::Node* root = nullptr) {
        for (const LayoutRow<Owner>& row : table.rows) {
            // The table's check makes the parent an earlier row's slot, filled by now.
            fq::Node* parent = row.parent ? row.parent.in(*owner) : (root ? root : this);
            fq::Sprite* sprite = row.piece != kNoPiece
                                     ? buildPiece(row.piece)
                                     : addRow({row.file, row.at, row.k, row.ky, row.z, row.fit, row.anchor, row.opacity,
                                               row.visible, row.rotation, row.tag, row.shift},
                                              parent);
            if (row.slot) row.slot.in(*owner) = sprite;
        }
    }
    /// The sprite of a frame's own row (a hint hand, a shared button); none by default.
    virtual fq::Sprite* buildPiece(int piece) { return nullptr; }

    /// Button press feedback: closes the gate, stops the button's actions, plays
    /// `sound`, pulses the button (s·0.9 and back in 0.1 s each), and runs `then`
    /// 0.3 s later.
    void pressButton(fq::Sprite* button, const char* sound, NamedCall then);
    /// Runs `call` once, `delay` seconds from now.
    void callAfter(float delay, NamedCall call);
    /// Runs `call` every `interval` seconds until `stopCalling` names it.
    void callEvery(float interval, NamedCall call);
    /// Ends the repeating call of that name.
    void stopCalling(const NamedCall& call);

    /// Ignores taps for `delay` seconds: closes the touch gate and reopens it then.
    void closeTouchGate(float delay);
    /// Opens the touch gate `delay` seconds from now, through the timer named after
    /// the class's gate callback, so a later reopen replaces one still pending. Only
    /// for screens made with that name.
    void reopenTouchGate(float delay);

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

private:
    const char* gateCallbackName = nullptr;
};

}  // namespace felquist
