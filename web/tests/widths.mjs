// The widget draws a number line's characters in the columns the line editor
// counts for them: an emoji (one column in the widget's own, older table)
// and a CJK character two, a combining mark none, on the character before
// it. Typed at form a's first prompt, then the cursor moved back over two
// characters: every cell and the cursor stand where the editor put them.
//   node web/tests/widths.mjs PAGE

import { Failures, openPage, runChecks, type, waitForText } from "./workbench.mjs";

const [, , file] = process.argv;
const kPrompt = "Nenndur. d[mm]= ";

await runChecks("widths", async (browser) => {
  const failures = new Failures();
  const page = await openPage(browser, file, { width: 1024, height: 768 });
  await page.keyboard.press("a");
  await waitForText(page, kPrompt);
  await type(page, "\u{1F600}\u4E2De\u0301x\x1b[D\x1b[D");
  await waitForText(page, kPrompt + "\u{1F600}\u4E2De\u0301x");
  const seen = await page.evaluate(() => {
    const buffer = quovalPage.term.buffer.active;
    const line = buffer.getLine(buffer.baseY + buffer.cursorY);
    const cells = [];
    for (let x = 16; x < 23; ++x) {
      const cell = line.getCell(x);
      cells.push([cell.getChars(), cell.getWidth()]);
    }
    return { cells, cursor: buffer.cursorX };
  });
  // Column by column from the prompt's end: the emoji and its second half,
  // the CJK character and its second half, e with its mark, x, a blank.
  const wanted = [["\u{1F600}", 2], ["", 0], ["\u4E2D", 2], ["", 0], ["e\u0301", 1], ["x", 1], ["", 1]];
  failures.check(JSON.stringify(seen.cells) === JSON.stringify(wanted),
                 `the line's cells are ${JSON.stringify(seen.cells)}, not ${JSON.stringify(wanted)}`);
  failures.check(seen.cursor === 20, `the cursor is in column ${seen.cursor}, not 20 (on the e)`);
  failures.check(page.quovalErrors.length === 0, `errors in the page: ${page.quovalErrors}`);
  return failures.ok;
});
