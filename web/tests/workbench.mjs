// Helpers of the page's browser tests: open the page at a window size, wait
// for what the program shows, type keys, read the page's state. Every wait
// is for a state of the page, never for a time.

import fs from "node:fs";
import path from "node:path";
import { launchBrowser, pageUrl } from "./browser.mjs";

export const kMenuEnd = "F8 q Exit\n";
const kPollMs = 5;

// Opens the page at width x height (touch: as a phone) and waits for the menu.
export async function openPage(browser, file, { width, height, touch = false }) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error && error.message)));
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
  await page.goto(pageUrl(file));
  await waitForScreen(page, (text, menuEnd) => text.endsWith(menuEnd), kMenuEnd);
  page.quovalErrors = errors;
  return page;
}

// Waits until the program waits for a key with the screen's text passing test.
export async function waitForScreen(page, test, argument) {
  await page.waitForFunction(
      async (testSource, arg) => {
        if (typeof quovalPage !== "object" || !quovalPage.state.waiting) return false;
        await quovalPage.settled();
        return new Function("return " + testSource)()(quovalPage.screenText(), arg);
      },
      { polling: kPollMs, timeout: 30000 }, test.toString(), argument);
}

// The screen's text has no blanks at the end of a line: neither has `text`.
export async function waitForText(page, text) {
  await waitForScreen(page, (screen, wanted) => screen.endsWith(wanted), text.replace(/ +$/, ""));
}

// Types text into the console as its keyboard does.
export async function type(page, text) {
  await page.waitForFunction(() => !quovalPage.state.timedWait, { polling: kPollMs });
  await page.evaluate((t) => quovalPage.term.input(t, true), text);
}

// Lets the page save files into a fresh folder `name` in outputDir; the
// folder's path, and a wait for the file `fileName` there (true once it is).
export async function allowDownloads(page, outputDir, name) {
  const folder = path.resolve(outputDir, name);
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
  const saved = async (fileName) => {
    const file = path.join(folder, fileName);
    for (let i = 0; i < 2000 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 10));
    return fs.existsSync(file);
  };
  return { folder, saved };
}

export async function waitForEnd(page) {
  await page.waitForFunction(() => quovalPage.state.end !== null, { polling: kPollMs });
  await page.evaluate(() => quovalPage.settled());
}

// Runs body(browser), reports a thrown failure and sets the exit status.
export async function runChecks(name, body) {
  const { browser, close } = await launchBrowser();
  let failed = false;
  try {
    failed = (await body(browser)) === false;
  } catch (error) {
    console.error(`${name}: ${error && error.stack ? error.stack : error}`);
    failed = true;
  } finally {
    await close();
  }
  if (failed) console.error(`${name}: FAILED`);
  else console.log(`${name}: passed`);
  process.exitCode = failed ? 1 : 0;
}

// A list of failures that reports every check of a table, not just the first.
export class Failures {
  constructor() { this.list = []; }
  check(ok, message) {
    if (!ok) {
      this.list.push(message);
      console.error("  FAIL " + message);
    }
    return ok;
  }
  get ok() { return this.list.length === 0; }
}
