// Measures how soon the joint diagram follows the second result page in
// headless Chromium: the program's own drawing time, and the time from the
// page's last output of page 2 to the diagram on the page, as medians of
// several computations. A measurement, not a test: it prints figures only.
//   node web/tests/measure_diagram.mjs build/web/quoval.html [runs]

import { launchBrowser } from "./browser.mjs";
import { openPage, type, waitForText } from "./workbench.mjs";

const [, , file, runsArgument = "15"] = process.argv;
const runs = Number(runsArgument);
const kPause = "weiter mit bel.Taste..";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const { browser, close } = await launchBrowser();
const drawing = [];
const afterPage = [];
try {
  const page = await openPage(browser, file, { width: 1920, height: 1080 });
  for (let run = 0; run < runs; ++run) {
    const before = await page.evaluate(() => quovalPage.state.diagrams);
    await type(page, "g");
    await waitForText(page, kPause);
    await type(page, " ");
    await page.waitForFunction((n) => quovalPage.state.diagrams > n && quovalPage.state.waiting,
                               { polling: 1 }, before);
    const t = await page.evaluate(() => ({ ...quovalPage.state.diagram }));
    drawing.push(t.drawMs);
    afterPage.push(t.afterOutputMs);
    await type(page, " ");
    await waitForText(page, kPause);
    await type(page, " ");
    await waitForText(page, "F8 q Exit\n");
  }
} finally {
  await close();
}
const format = (values) => `median ${median(values).toFixed(2)} ms (min ${Math.min(...values)
    .toFixed(2)}, max ${Math.max(...values).toFixed(2)})`;
console.log(`${runs} computations in ${file}`);
console.log(`drawing the diagram in the program:        ${format(drawing)}`);
console.log(`page 2 on the widget to the diagram shown:  ${format(afterPage)}`);
