// A renderer's own copy of a Texture (an SDL texture, a GL texture name), kept
// in the Texture's backendData slot beside the copies other renderers made, so
// several renderers can draw one picture. Each copy is owned by a token of its
// renderer (a shared_ptr the renderer holds): once the token is gone, the copy
// is dropped on the next look-up without its deleter touching the renderer.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/Texture.h"

namespace fq {

class TextureCopies {
public:
    /// The copies kept in `texture`'s backendData, made on first call.
    static TextureCopies& of(const Texture& texture) {
        if (!texture.backendData) texture.backendData = std::make_shared<TextureCopies>();
        return *static_cast<TextureCopies*>(texture.backendData.get());
    }

    /// The copy `owner` made, if any: `found` says whether there is one (a
    /// null copy records that making it failed).
    void* find(const std::shared_ptr<void>& owner, bool& found) {
        std::erase_if(copies_, [](const Entry& e) { return e.owner.expired(); });
        for (const Entry& e : copies_) {
            if (e.owner.lock() == owner) {
                found = true;
                return e.copy.get();
            }
        }
        found = false;
        return nullptr;
    }

    /// Keeps `copy` (its deleter frees it) for `owner`.
    void add(const std::shared_ptr<void>& owner, std::shared_ptr<void> copy) {
        copies_.push_back({owner, std::move(copy)});
    }

private:
    struct Entry {
        std::weak_ptr<void> owner;
        std::shared_ptr<void> copy;
    };
    std::vector<Entry> copies_;
};

}  // namespace fq
