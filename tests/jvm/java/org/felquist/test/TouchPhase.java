package org.felquist.test;

import org.felquist.FelquistLib;

/** A touch event's phase, with the library's native that takes it. */
enum TouchPhase {
    BEGAN, MOVED, ENDED, CANCELLED;

    /** One event of the touches {@code ids} at the surface pixels {@code xs}, {@code ys}. */
    void send(int[] ids, float[] xs, float[] ys) {
        switch (this) {
            case BEGAN: FelquistLib.nativeTouchesBegan(ids, xs, ys); break;
            case MOVED: FelquistLib.nativeTouchesMoved(ids, xs, ys); break;
            case ENDED: FelquistLib.nativeTouchesEnded(ids, xs, ys); break;
            case CANCELLED: FelquistLib.nativeTouchesCancelled(ids, xs, ys); break;
        }
    }
}
