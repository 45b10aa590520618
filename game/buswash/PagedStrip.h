// Pages of pictures on one strip node, slid into view by a next and a previous
// arrow. The bus-wash level select slides four bus pages sideways; the wash
// levels slide their two tool-tray pages up and down. The piece keeps the page
// in view and the arrows' state: an arrow works only while lit (opacity 255) and
// is dimmed (150) at the end of the strip it points to. The touch gate stays the
// screen's: the screen asks `turn` only while its gate is open and closes the
// gate itself when a page turned.
#pragma once

#include "engine/scene/Sprite.h"

namespace felquist {

class PagedStrip {
public:
    static constexpr int kLit = 255;
    static constexpr int kDimmed = 150;

    enum class Turn { None, Next, Previous };

    struct Look {
        int pages;          // at least 2
        fq::Vec2 nextStep;  // how far the strip moves to bring in the next page
        float arrowScale;   // the arrows' resting scale
    };

    /// Takes the strip and its arrows (all owned by the screen's node tree). The first
    /// page is in view: the next arrow is lit and the previous arrow dimmed.
    void attach(fq::Node* strip, fq::Sprite* nextArrow, fq::Sprite* previousArrow, const Look& look);

    /// When `point` (in the arrows' parent space) lies on a lit arrow: plays the click,
    /// presses the arrow, updates the page and both arrows' opacities and slides the
    /// strip over 0.5 s. The next arrow is tested first.
    Turn turn(fq::Vec2 point);

    /// The page in view, 0 for the first.
    int page() const { return page_; }

private:
    void press(fq::Sprite* arrow) const;
    void slide(float direction) const;

    fq::Node* strip_ = nullptr;
    fq::Sprite* next_ = nullptr;
    fq::Sprite* previous_ = nullptr;
    Look look_{2, {}, 1.0f};
    int page_ = 0;
};

}  // namespace felquist
