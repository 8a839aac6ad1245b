// Measures how long the page takes from being opened to showing the menu and
// waiting for the first key, in headless Chromium: the median of several
// fresh loads. A measurement, not a test: it prints figures and judges none.
//   node web/tests/measure_startup.mjs build/web/quoval.html [runs]

import { launchBrowser, pageUrl } from "./browser.mjs";

const [, , file, runsArgument = "15"] = process.argv;
const runs = Number(runsArgument);
const kMenuEnd = "F8 q Exit\n";

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const { browser, close } = await launchBrowser();
const insidePage = [];
const fromGoto = [];
try {
  for (let run = 0; run < runs; ++run) {
    const page = await browser.newPage();
    const start = performance.now();
    await page.goto(pageUrl(file));
    await page.waitForFunction(
        (menuEnd) => typeof quovalPage === "object" && quovalPage.state.waiting &&
            quovalPage.screenText().endsWith(menuEnd),
        { polling: 1 }, kMenuEnd);
    fromGoto.push(performance.now() - start);
    // performance.now() in the page counts from the start of its navigation.
    insidePage.push(await page.evaluate(() => quovalPage.state.firstWait));
    await page.close();
  }
} finally {
  await close();
}
const format = (values) =>
  `median ${median(values).toFixed(0)} ms (min ${Math.min(...values).toFixed(0)}, ` +
  `max ${Math.max(...values).toFixed(0)})`;
console.log(`${runs} loads of ${file}`);
console.log(`navigation start to first key wait, in the page: ${format(insidePage)}`);
console.log(`goto to menu on screen, from outside:            ${format(fromGoto)}`);
