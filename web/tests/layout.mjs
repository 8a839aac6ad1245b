// The page's layout at four window sizes: the console 80 columns wide in a
// font within bounds, no sideways scrolling above 640 px width, the help line
// (and after q the end notice) inside the window, the diagram beside the
// console on a wide window and below it on a narrow one. A screenshot of each
// goes to OUTPUT_DIR. On the phone a tap gives the console the focus and the
// on-screen keyboard's characters work the menu and a pause.
//   node web/tests/layout.mjs PAGE OUTPUT_DIR

import fs from "node:fs";
import path from "node:path";
import { Failures, kMenuEnd, openPage, runChecks, type, waitForEnd, waitForText } from "./workbench.mjs";

const [, , file, outputDir] = process.argv;
const kMinFont = 8;
const kMaxFont = 22;

const kSizes = [
  { width: 360, height: 640, touch: true },
  { width: 800, height: 600 },
  { width: 1024, height: 768, quit: true },
  { width: 1920, height: 1080, wide: true },
];

async function measure(page) {
  return page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const root = document.documentElement;
    return {
      cols: quovalPage.term.cols,
      rows: quovalPage.term.rows,
      font: quovalPage.term.options.fontSize,
      scrollWidth: root.scrollWidth,
      clientWidth: root.clientWidth,
      innerHeight: window.innerHeight,
      help: box("help"),
      end: document.getElementById("end").hidden ? null : box("end"),
      console: document.querySelector(".xterm-screen").getBoundingClientRect().toJSON(),
      diagram: box("diagram-panel"),
    };
  });
}

function checkLayout(failures, name, size, m) {
  failures.check(m.cols === 80, `${name}: ${m.cols} columns, not 80`);
  failures.check(m.rows >= 25, `${name}: ${m.rows} rows, fewer than 25`);
  failures.check(m.font >= kMinFont && m.font <= kMaxFont, `${name}: font ${m.font} px`);
  if (size.width > 640) {
    failures.check(m.scrollWidth <= m.clientWidth,
                   `${name}: the page scrolls sideways (${m.scrollWidth} > ${m.clientWidth})`);
  }
  for (const [what, b] of [["help line", m.help], ["end notice", m.end]]) {
    if (b === null) continue;
    failures.check(b.top >= 0 && b.bottom <= m.innerHeight + 0.5,
                   `${name}: the ${what} (${b.top}..${b.bottom}) is not inside ${m.innerHeight}`);
  }
  failures.check(m.console.bottom <= m.help.top + 0.5, `${name}: the console overlaps the help line`);
  if (size.wide) {
    failures.check(m.diagram.left >= m.console.right,
                   `${name}: the diagram is not beside the console`);
  } else {
    failures.check(m.diagram.top >= m.console.bottom, `${name}: the diagram is not below the console`);
  }
}

await runChecks("layout", async (browser) => {
  const failures = new Failures();
  fs.mkdirSync(outputDir, { recursive: true });
  for (const size of kSizes) {
    const name = `${size.width}x${size.height}`;
    const page = await openPage(browser, file, size);
    checkLayout(failures, name, size, await measure(page));
    await page.screenshot({ path: path.join(outputDir, `layout-${name}.png`) });

    if (size.touch) {
      const c = await measure(page);
      await page.touchscreen.tap(c.console.left + 40, c.console.top + 40);
      failures.check(await page.evaluate(() => document.activeElement ===
                         quovalPage.term.textarea), `${name}: a tap leaves the console without focus`);
      // The on-screen keyboard types characters, not key codes.
      await page.keyboard.sendCharacter("g");
      await waitForText(page, "weiter mit bel.Taste..");
      await page.keyboard.sendCharacter("x");
      await waitForText(page, kMenuEnd);
    }
    if (size.wide) {
      await page.click("#show-diagram");
      const hidden = await page.evaluate(() => ({
        hidden: document.getElementById("diagram-panel").hidden,
        pressed: document.getElementById("show-diagram").getAttribute("aria-pressed"),
      }));
      failures.check(hidden.hidden && hidden.pressed === "false", `${name}: Schaubild does not hide it`);
      const m = await measure(page);
      failures.check(m.cols === 80 && m.font <= kMaxFont, `${name}: without the diagram`);
      await page.click("#show-diagram");
      failures.check(!(await page.evaluate(() => document.getElementById("diagram-panel").hidden)),
                     `${name}: Schaubild does not show it again`);
    }
    if (size.quit) {
      await type(page, "q");
      await waitForEnd(page);
      checkLayout(failures, `${name} after q`, size, await measure(page));
      await page.screenshot({ path: path.join(outputDir, `layout-${name}-quit.png`) });
    }
    failures.check(page.quovalErrors.length === 0, `${name}: errors in the page: ${page.quovalErrors}`);
    await page.close();
  }
  return failures.ok;
});
