// The console's cursor shows the line editor's mode as a PC console does:
// thin (a bar) while inserting, from the start, and a block while
// overwriting, switched by Insert at a number prompt; the line's end and the
// end of the run give the bar back.
//   node web/tests/cursor.mjs PAGE

import { Failures, openPage, runChecks, waitForEnd, waitForText } from "./workbench.mjs";

const [, , file] = process.argv;

await runChecks("cursor", async (browser) => {
  const failures = new Failures();
  const page = await openPage(browser, file, { width: 1024, height: 768 });
  const shapeBecomes = (wanted) => page.waitForFunction(
      (w) => quovalPage.state.waiting && quovalPage.term.options.cursorStyle === w,
      { polling: 5, timeout: 5000 }, wanted).then(() => true, () => false);
  failures.check(await shapeBecomes("bar"), "the cursor is not thin at the start");

  // Each key at form a's first prompt, and the shape after it.
  await page.keyboard.press("a");
  await waitForText(page, "Nenndur. d[mm]= ");
  const steps = [["Insert", "block"], ["1", "block"], ["Insert", "bar"], ["Insert", "block"],
                 ["Enter", "bar"], ["Insert", "block"]];
  for (const [key, wanted] of steps) {
    await page.keyboard.press(key);
    failures.check(await shapeBecomes(wanted), `after ${key} the cursor is a ` +
                       `${await page.evaluate(() => quovalPage.term.options.cursorStyle)}, not a ${wanted}`);
  }
  // Ctrl+C ends the run while overwriting: the bar is back.
  await page.keyboard.down("Control");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
  await waitForEnd(page);
  failures.check(await page.evaluate(() => quovalPage.term.options.cursorStyle) === "bar",
                 "after the end of the run the cursor is not the bar");
  failures.check(page.quovalErrors.length === 0, `errors in the page: ${page.quovalErrors}`);
  return failures.ok;
});
