// Starts headless Chromium or Firefox (the system's, never a download) for
// the page's tests and measurements. This machine may have no network:
// everything that would reach out is switched off.

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import url from "node:url";
import puppeteer from "puppeteer-core";

export const kChromium = process.env.QUOVAL_CHROMIUM || "/usr/bin/chromium";
export const kFirefox = process.env.QUOVAL_FIREFOX || "/usr/bin/firefox-esr";

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quoval-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    args,
    defaultViewport: { width: 1024, height: 768 },
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Firefox ESR over WebDriver BiDi. puppeteer writes its own preferences into
// the profile (no updates, safe browsing, telemetry or first-run pages); a
// release build still asks Mozilla's server for its remote settings unless
// non-local connections are off, which refuses any other as well, and the
// dummy server leaves the settings alone.
export async function launchFirefox() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quoval-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: kFirefox,
    headless: true,
    userDataDir: profile,
    env: { ...process.env, MOZ_DISABLE_NONLOCAL_CONNECTIONS: "1" },
    extraPrefsFirefox: {
      "services.settings.server": "data:,#remote-settings-dummy/v1",
    },
    defaultViewport: { width: 1024, height: 768 },
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

export function pageUrl(file) {
  return url.pathToFileURL(path.resolve(file)).href;
}
