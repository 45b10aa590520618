// The page as a family meets it: progress kept across a reload, a finger's tap on a touch
// screen, and, once the page has been visited, a page that installs and reloads without the
// network.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Player, frames, native, openTestPage, root, start, state } from "./support.mjs";

// The first activity of the whole morning, up to the next one's start.
const morning = readFileSync(join(root, "tests/scenarios/whole_morning.script"), "utf8").split("\n");
const firstActivity = morning.slice(0, morning.findIndex(l => /^\s*shot\s+10-/.test(l)) + 1);
// From the title to the map, then the map's second button.
const secondButton = ["wait 3", "tap 678 202", "wait 2", "shot map.png", "tap 436 485", "wait 2", "shot second.png"];

// The title's music and a tap's effect, the tab hidden, then shown again.
const hidden = ["wait 3", "tap 678 202", "background", "frames 1", "shot hidden.png", "wait 1", "foreground", "frames 1",
  "shot shown.png"];

// The back key on the map.
const backOnMap = ["wait 3", "tap 678 202", "wait 2", "back", "wait 1", "shot back.png"];

let web, out, afterFirst, map, second, whileHidden, shown, afterBack;
before(() => {
  // What the headless runner shows: the store after the first activity, and with that store
  // the map and what its second button opens.
  out = mkdtempSync(join(tmpdir(), "felquist-web-page-"));
  const run = (name, lines) => {
    const script = lines.flatMap(l => {
      const m = /^\s*shot\s+(\S+)\.png/.exec(l);
      return m ? [`dump ${m[1]}.json`] : [l];
    });
    writeFileSync(join(out, `${name}.script`), script.join("\n") + `\ndump ${name}-end.json\n`);
    execFileSync(native, ["--headless", "--script", join(out, `${name}.script`), "--store", join(out, "store.json"), "--out", out],
      { stdio: ["ignore", "ignore", "inherit"], env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" } });
    return JSON.parse(readFileSync(join(out, `${name}-end.json`), "utf8"));
  };
  afterFirst = run("first", firstActivity);
  run("again", secondButton);
  map = JSON.parse(readFileSync(join(out, "map.json"), "utf8"));
  second = JSON.parse(readFileSync(join(out, "second.json"), "utf8"));
  afterBack = run("back", backOnMap);
  run("visibility", hidden);
  whileHidden = JSON.parse(readFileSync(join(out, "hidden.json"), "utf8"));
  shown = JSON.parse(readFileSync(join(out, "shown.json"), "utf8"));
  console.log(`the runner: Total_Level ${afterFirst.store.Total_Level} after the first activity; map ${map.scene}, its second button ${second.scene}`);
});
before(async () => { web = await start(); });
after(async () => {
  await web?.close();
  if (out) rmSync(out, { recursive: true, force: true });
});

const play = async (player, lines) => {
  for (let i = 0; i < lines.length; i++) await player.line(lines[i], async () => {}, i + 1);
};

test("progress survives a reload: the map then opens the second activity", async () => {
  assert.ok(afterFirst.store.Total_Level > 1, "the first activity raises the stored level");
  assert.notEqual(second.scene, map.scene, "with that progress the map's second button opens an activity");
  const context = await web.browser.newContext({ viewport: { width: 1100, height: 800 } });
  let { page, errors, box } = await openTestPage(context, web.url);
  assert.equal((await state(page)).totalLevel, 1);
  await play(new Player(page, box), firstActivity);
  assert.equal((await state(page)).totalLevel, afterFirst.store.Total_Level);
  await page.waitForFunction(() => !window.felquist.saving());
  assert.deepEqual(errors, []);
  await page.close();

  ({ page, errors, box } = await openTestPage(context, web.url));
  assert.equal((await state(page)).totalLevel, afterFirst.store.Total_Level);
  await play(new Player(page, box), secondButton);
  assert.equal((await state(page)).scene, second.scene);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a finger's tap on the play button opens the map", async () => {
  const context = await web.browser.newContext({ viewport: { width: 1100, height: 800 }, hasTouch: true, isMobile: true });
  const { page, errors, box } = await openTestPage(context, web.url);
  await frames(page, 180);
  await page.touchscreen.tap(box.x + 678, box.y + 768 - 202);
  await page.waitForFunction(() => window.felquist.received() >= 2, null, { polling: 1 });
  await frames(page, 120);
  assert.equal((await state(page)).scene, map.scene);
  assert.deepEqual(errors, []);
  await context.close();
});

test("Escape and Backspace are the back key", async () => {
  assert.notEqual(afterBack.scene, map.scene, "back leaves the map");
  for (const key of ["Escape", "Backspace"]) {
    const context = await web.browser.newContext({ viewport: { width: 1100, height: 800 } });
    const { page, errors, box } = await openTestPage(context, web.url);
    const player = new Player(page, box);
    player.backKey = key;
    for (let i = 0; i < backOnMap.length; i++) await player.line(backOnMap[i], async () => {}, i + 1);
    assert.equal((await state(page)).scene, afterBack.scene, key);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test("a hidden tab pauses the music and the effects; shown again, they resume", async () => {
  assert.equal(whileHidden.music.state, "paused");
  assert.equal(shown.music.state, "playing");
  const context = await web.browser.newContext({ viewport: { width: 1100, height: 800 } });
  const { page, errors, box } = await openTestPage(context, web.url);
  const calls = list => list.map(e => `${e.time.toFixed(3)} ${e.op} ${e.file || ""}`);
  const seen = {};
  const player = new Player(page, box);
  for (let i = 0; i < hidden.length; i++) {
    await player.line(hidden[i], async name => {
      const s = await state(page);
      const audio = await page.evaluate(() => ({ paused: Module.felquistAudio.paused, musicWanted: Module.felquistAudio.musicWanted }));
      seen[name] = { music: s.musicState, calls: calls(s.sounds), audio };
    }, i + 1);
  }
  assert.deepEqual(seen.hidden, { music: "paused", calls: calls(whileHidden.sounds), audio: { paused: true, musicWanted: false } });
  assert.deepEqual(seen.shown, { music: "playing", calls: calls(shown.sounds), audio: { paused: false, musicWanted: true } });
  assert.deepEqual(errors, []);
  await context.close();
});

test("after one visit the page is installable and plays offline", async () => {
  const context = await web.browser.newContext({ viewport: { width: 1100, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", e => errors.push(e.message));
  await page.goto(`${web.url}index.html`);
  await page.evaluate(() => window.felquist.ready);
  // The worker controls the page once it has cached the page and the game's files.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  // What the browser says stands between the page and a home screen: only that a test's
  // context is a private one.
  const cdp = await context.newCDPSession(page);
  assert.deepEqual((await cdp.send("Page.getAppManifest")).errors, []);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors.map(e => e.errorId).filter(id => id !== "in-incognito"), []);
  await context.setOffline(true);
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  await page.reload();
  await page.evaluate(() => window.felquist.ready);
  // The game runs by itself outside the test mode: its frames go on.
  const first = (await state(page)).frame;
  await page.waitForFunction(f => window.felquist.state().frame > f + 10, first);
  assert.notEqual((await state(page)).scene, "");
  assert.deepEqual(errors, []);
  await context.close();
});
