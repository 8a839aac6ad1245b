// The console's cursor shows the line editor's mode as a PC console does:
// thin (a bar) while inserting, from the start, and a block while
// overwriting, as the program tells the page.
//   node web/tests/cursor.mjs PAGE

import { Failures, openPage, runChecks } from "./workbench.mjs";

const [, , file] = process.argv;

await runChecks("cursor", async (browser) => {
  const failures = new Failures();
  const page = await openPage(browser, file, { width: 1024, height: 768 });
  const shape = () => page.evaluate(() => quovalPage.term.options.cursorStyle);
  failures.check(await shape() === "bar", "the cursor is not thin at the start");
  for (const [overwrite, wanted] of [[true, "block"], [false, "bar"], [true, "block"], [false, "bar"]]) {
    await page.evaluate((on) => quovalPage.showOverwriteCursor(on), overwrite);
    const shown = await shape();
    failures.check(shown === wanted, `overwrite ${overwrite}: the cursor is a ${shown}, not a ${wanted}`);
  }
  failures.check(page.quovalErrors.length === 0, `errors in the page: ${page.quovalErrors}`);
  return failures.ok;
});
