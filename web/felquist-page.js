// The page around the game: the loading bar, the persistent folder for the progress, the
// canvas's size, the pointer, key and visibility listeners, the first touch that lets sound
// start, and the service worker that keeps the game playable offline.
// "?test=1&seed=N" is the test mode (see main.cpp): a 1024 x 768 canvas at pixel ratio 1 and
// window.felquist to step frames and read the state.
"use strict";
(function () {
  const params = new URLSearchParams(location.search);
  const test = params.get("test") === "1";
  const seed = parseInt(params.get("seed") || "0", 10) >>> 0;
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("fill");
  const loading = document.getElementById("loading");
  let resolveReady;
  const ready = new Promise(function (resolve) { resolveReady = resolve; });

  // The backing store follows the canvas's CSS size at the device's pixel ratio (1 in tests).
  function fitCanvas() {
    const ratio = test ? 1 : (window.devicePixelRatio || 1);
    const rect = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(rect.width * ratio));
    const height = Math.max(1, Math.round(rect.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }
  if (test) {
    canvas.style.width = "1024px";
    canvas.style.height = "768px";
  }
  fitCanvas();
  window.addEventListener("resize", fitCanvas);

  let saving = false, saveAgain = false;
  const Module = {
    canvas: canvas,
    felquistTest: test,
    felquistSeed: seed,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // "Downloading data... (1234/5678)" while the game's files arrive.
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) fill.style.width = Math.round(100 * Number(m[1]) / Number(m[2])) + "%";
    },
    preRun: [function () {
      FS.mkdir("/persist");
      FS.mount(IDBFS, {}, "/persist");
      Module.addRunDependency("persist");
      FS.syncfs(true, function () { Module.removeRunDependency("persist"); });
    }],
    // The store's file changed: copy it to the browser's storage, one copy at a time.
    felquistSaveStore: function () {
      if (saving) { saveAgain = true; return; }
      saving = true;
      FS.syncfs(false, function () {
        saving = false;
        if (saveAgain) { saveAgain = false; Module.felquistSaveStore(); }
      });
    },
    felquistStarted: function () {
      fill.style.width = "100%";
      loading.classList.add("gone");
      resolveReady();
    },
    felquistEnded: function () { loading.classList.add("gone"); },
  };
  window.Module = Module;

  // Pointers: each finger (or the mouse) gets the smallest free slot while it is down.
  const slots = new Map();
  function slotOf(id) {
    if (slots.has(id)) return slots.get(id);
    const taken = new Set(slots.values());
    let slot = 0;
    while (taken.has(slot)) slot++;
    slots.set(id, slot);
    return slot;
  }
  function unlockSound() {
    if (Module.felquistAudio) Module.felquistAudio.unlock();
  }
  let received = 0;  // pointer and back-key events handed to the game, for the tests to wait on
  function send(phase, e) {
    if (!Module._felquist_pointer) return;
    received++;
    Module._felquist_pointer(phase, slotOf(e.pointerId), e.offsetX, e.offsetY);
  }
  canvas.addEventListener("pointerdown", function (e) {
    unlockSound();
    canvas.setPointerCapture(e.pointerId);
    send(0, e);
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", function (e) {
    if (slots.has(e.pointerId)) send(1, e);
  });
  ["pointerup", "pointercancel"].forEach(function (type) {
    canvas.addEventListener(type, function (e) {
      if (!slots.has(e.pointerId)) return;
      send(type === "pointerup" ? 2 : 3, e);
      slots.delete(e.pointerId);
    });
  });
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  function key(e, pressed) {
    if (e.key !== "Escape" && e.key !== "Backspace") return;
    e.preventDefault();
    if (e.repeat) return;
    received++;
    if (pressed) unlockSound();
    if (Module.ccall) Module.ccall("felquist_key", null, ["string", "number"], [e.key, pressed ? 1 : 0]);
  }
  window.addEventListener("keydown", function (e) { key(e, true); });
  window.addEventListener("keyup", function (e) { key(e, false); });
  document.addEventListener("visibilitychange", function () {
    if (Module._felquist_visibility) Module._felquist_visibility(document.hidden ? 1 : 0);
  });

  window.felquist = {
    ready: ready,
    // n frames of 1/60 s, the last drawn unless draw is false; draw() draws without a step.
    frames: function (n, draw) { return Module._felquist_frames(n, draw === false ? 0 : 1); },
    draw: function () { Module._felquist_draw(); },
    state: function () { return JSON.parse(Module.UTF8ToString(Module._felquist_state())); },
    received: function () { return received; },
    // True while a change of the store is still on its way to the browser's storage.
    saving: function () { return saving; },
  };

  if ("serviceWorker" in navigator && !test) {
    navigator.serviceWorker.register("sw.js").catch(function () {});
  }
})();
