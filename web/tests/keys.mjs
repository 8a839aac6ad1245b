// Every key of the key table (the one scripts/check-emulators presses in
// real terminal emulators) as a real key press in the page: the bytes the
// page hands the program must decode, with the program's own key decoder, to
// the table's PC codes. The program waits at its menu meanwhile; the page
// keeps the recorded bytes from it, so that no key starts a command.
//   node web/tests/keys.mjs PAGE KEY_DECODE CHECK_EMULATORS_SCRIPT

import { Failures, checkKeyTable, keyTable, openPage, runChecks } from "./workbench.mjs";

const [, , file, decoderPath, tableScript] = process.argv;

await runChecks("keys", async (browser) => {
  const failures = new Failures();
  const table = keyTable(tableScript);
  failures.check(table.length > 100, `the key table has only ${table.length} keys`);
  const page = await openPage(browser, file, { width: 1024, height: 768 });
  const cdp = await page.createCDPSession();
  const right = await checkKeyTable(failures, page, cdp, decoderPath, table);
  console.log(`keys: ${right} of ${table.length} keys give their codes`);
  failures.check(page.quovalErrors.length === 0, `errors in the page: ${page.quovalErrors}`);
  return failures.ok;
});
