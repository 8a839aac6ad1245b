// Measures a paste of many computations in the page against the terminal
// widget alone writing the same screen, in headless Chromium: 1000 events of
// g and its three page keys (250 computations), and 1000 events of w and its
// four page keys (200 displays). The page's time runs from the paste to the
// program waiting with nothing left to read, the widget's screen settled and
// the last diagram shown; the widget's from handing it the program's output,
// in the chunks the program wrote it, to its screen settled. Medians of
// several fresh pages. A measurement, not a test: it prints figures only.
//   node web/tests/measure_paste.mjs build/web/quoval.html [runs]

import { launchBrowser } from "./browser.mjs";
import { openPage } from "./workbench.mjs";

const [, , file, runsArgument = "5"] = process.argv;
const runs = Number(runsArgument);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const kPastes = [
  { name: "g and its 3 pages x 250", events: ["g", " ", " ", " "], times: 250, diagrams: true },
  { name: "w and its 4 pages x 200", events: ["w", " ", " ", " ", " "], times: 200, diagrams: false },
];

// The paste into a fresh page; its time, and the output the program wrote.
async function pageRun(browser, paste, record) {
  const page = await openPage(browser, file, { width: 1920, height: 1080 });
  const result = await page.evaluate(async (text, withDiagram, recording) => {
    const chunks = [];
    if (recording) {
      const write = quovalPage.write;
      quovalPage.write = (bytes) => { chunks.push(Array.from(bytes)); write(bytes); };
    }
    const diagramsBefore = quovalPage.state.diagrams;
    const start = performance.now();
    quovalPage.term.input(text, true);
    await new Promise((resolve) => {
      const poll = () => {
        const s = quovalPage.state;
        if (s.waiting && (!withDiagram || s.diagrams > diagramsBefore)) resolve();
        else setTimeout(poll, 0);
      };
      poll();
    });
    await quovalPage.settled();
    return { ms: performance.now() - start, chunks, diagrams: quovalPage.state.diagrams - diagramsBefore,
             bytes: chunks.reduce((n, c) => n + c.length, 0) };
  }, paste.events.join("").repeat(paste.times), paste.diagrams, record);
  await page.close();
  return result;
}

// The same output written straight into the widget of a fresh page, in the
// program's chunks or (whole) in one.
async function widgetRun(browser, chunks, whole) {
  const page = await openPage(browser, file, { width: 1920, height: 1080 });
  const ms = await page.evaluate(async (all, inOne) => {
    const arrays = inOne ? [Uint8Array.from(all.flat())] : all.map((c) => Uint8Array.from(c));
    const start = performance.now();
    for (const bytes of arrays) quovalPage.term.write(bytes);
    await quovalPage.settled();
    return performance.now() - start;
  }, chunks, whole);
  await page.close();
  return ms;
}

const { browser, close } = await launchBrowser();
try {
  console.log(`${file}, medians of ${runs} runs`);
  for (const paste of kPastes) {
    const recorded = await pageRun(browser, paste, true);
    const pageTimes = [], widgetTimes = [], wholeTimes = [];
    for (let run = 0; run < runs; ++run) {
      pageTimes.push((await pageRun(browser, paste, false)).ms);
      widgetTimes.push(await widgetRun(browser, recorded.chunks, false));
      wholeTimes.push(await widgetRun(browser, recorded.chunks, true));
    }
    const p = median(pageTimes), w = median(widgetTimes), whole = median(wholeTimes);
    console.log(`${paste.name}: ${paste.events.length * paste.times} events, ` +
                `${(recorded.bytes / 1024).toFixed(0)} KB in ${recorded.chunks.length} writes, ` +
                `${recorded.diagrams} diagrams drawn`);
    console.log(`  page ${p.toFixed(0)} ms, widget alone ${w.toFixed(0)} ms, ratio ${(p / w).toFixed(2)}; ` +
                `widget alone in one write ${whole.toFixed(0)} ms, ratio ${(p / whole).toFixed(2)}`);
  }
} finally {
  await close();
}
