// The console's cursor shows the line editor's mode as a PC console does:
// thin (a bar) while inserting, from the start, and a block while
// overwriting, which the program asks a terminal for by a cursor shape
// (DECSCUSR, ESC [ n SP q); the terminal's default shape (0, or none given)
// is inserting again.
//   node web/tests/cursor.mjs PAGE

import { Failures, openPage, runChecks } from "./workbench.mjs";

const [, , file] = process.argv;

// What the program writes, and the shape the widget then shows.
const kShapes = [
  ["\x1b[4 q", "block"],  // underline, as on a terminal: overwriting
  ["\x1b[0 q", "bar"],
  ["\x1b[2 q", "block"],
  ["\x1b[ q", "bar"],
  ["\x1b[1 q", "block"],
  ["\x1b[6 q", "block"],
  ["\x1b[0 q", "bar"],
];

await runChecks("cursor", async (browser) => {
  const failures = new Failures();
  const page = await openPage(browser, file, { width: 1024, height: 768 });
  failures.check(await page.evaluate(() => quovalPage.term.options.cursorStyle) === "bar",
                 "the cursor is not thin at the start");
  for (const [bytes, shape] of kShapes) {
    const shown = await page.evaluate(async (b) => {
      await new Promise((resolve) => quovalPage.term.write(b, resolve));
      return quovalPage.term.options.cursorStyle;
    }, bytes);
    failures.check(shown === shape, `${JSON.stringify(bytes)}: the cursor is a ${shown}, not a ${shape}`);
  }
  failures.check(page.quovalErrors.length === 0, `errors in the page: ${page.quovalErrors}`);
  return failures.ok;
});
