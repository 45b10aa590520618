// The whole morning played in the page with real pointer events, against the headless
// runner's run of the same script: at every shot the same screen, the same effect calls and
// music, and a canvas that agrees with the software renderer's shot as closely as the GL ES
// renderer must (tests/gles: mean difference at most 2/255, at most 1 % of pixels off by > 32).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { PNG, Player, agreement, canvasPixels, native, openTestPage, root, start, state } from "./support.mjs";

const MAX_MEAN = 2.0, MAX_OFF_BY_32 = 0.01;
const script = readFileSync(join(root, "tests/scenarios/whole_morning.script"), "utf8").split("\n");

let web, out;
before(() => {
  // The runner writes a state dump beside every shot.
  out = mkdtempSync(join(tmpdir(), "felquist-web-morning-"));
  const withDumps = script.flatMap(line => {
    const m = /^\s*shot\s+(\S+)\.png/.exec(line);
    return m ? [line, `dump ${m[1]}.json`] : [line];
  });
  writeFileSync(join(out, "morning.script"), withDumps.join("\n"));
  execFileSync(native, ["--headless", "--script", join(out, "morning.script"), "--out", out],
    { stdio: ["ignore", "ignore", "inherit"], env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" } });
});
before(async () => { web = await start(); });
after(async () => {
  await web?.close();
  if (out) rmSync(out, { recursive: true, force: true });
});

const sameSounds = (page, dump) => page.length === dump.length && page.every((p, i) =>
  p.op === dump[i].op && p.file === (dump[i].file ?? "") && p.loop === dump[i].loop && Math.abs(p.time - dump[i].time) < 1e-3);

test("the whole morning plays in the page as in the headless runner", async () => {
  const context = await web.browser.newContext({ viewport: { width: 1100, height: 800 } });
  const { page, errors, box } = await openTestPage(context, web.url, 1);
  const player = new Player(page, box);
  const faults = [];
  let shots = 0, worstMean = 0, worstOff = 0;
  const onShot = async (name, lineNumber) => {
    shots++;
    const dump = JSON.parse(readFileSync(join(out, `${name}.json`), "utf8"));
    const s = await state(page);
    const at = `${name} (line ${lineNumber})`;
    if (s.testFrames !== dump.frame) faults.push(`${at}: frame ${s.testFrames}, the runner's ${dump.frame}`);
    if (s.scene !== dump.scene) faults.push(`${at}: screen ${s.scene}, the runner's ${dump.scene}`);
    if (s.music !== (dump.music.file || "") || s.musicState !== dump.music.state)
      faults.push(`${at}: music ${s.music} ${s.musicState}, the runner's ${dump.music.file} ${dump.music.state}`);
    if (!sameSounds(s.sounds, dump.sounds)) {
      faults.push(`${at}: ${s.sounds.length} effect calls, the runner's ${dump.sounds.length}; last page ` +
        JSON.stringify(s.sounds.slice(-2)) + " runner " + JSON.stringify(dump.sounds.slice(-2)));
    }
    const shot = PNG.sync.read(readFileSync(join(out, `${name}.png`)));
    const drawn = await canvasPixels(page);
    const a = agreement(drawn, shot);
    worstMean = Math.max(worstMean, a.mean);
    worstOff = Math.max(worstOff, a.offBy32);
    if (a.mean > MAX_MEAN || a.offBy32 > MAX_OFF_BY_32) {
      faults.push(`${at}: canvas off the software shot by ${a.mean.toFixed(3)}/255 mean, ` +
        `${(a.offBy32 * 100).toFixed(2)} % of pixels by > 32`);
      // FELQUIST_WEB_KEEP=DIR keeps both pictures of a shot that is off, to look at.
      if (process.env.FELQUIST_WEB_KEEP) {
        mkdirSync(process.env.FELQUIST_WEB_KEEP, { recursive: true });
        writeFileSync(join(process.env.FELQUIST_WEB_KEEP, `${name}-page.png`), PNG.sync.write(drawn));
        writeFileSync(join(process.env.FELQUIST_WEB_KEEP, `${name}-runner.png`), PNG.sync.write(shot));
      }
    }
  };
  for (let i = 0; i < script.length; i++) await player.line(script[i], onShot, i + 1);
  console.log(`${shots} shots; worst canvas: mean ${worstMean.toFixed(3)}/255, ${(worstOff * 100).toFixed(2)} % off by > 32`);
  assert.ok(shots > 0, "the script has shots");
  assert.deepEqual(errors, []);
  assert.deepEqual(faults, []);
  await context.close();
});
