// Every key of the key table (the one scripts/check-emulators presses in
// real terminal emulators) as a real key press in the page: the bytes the
// page hands the program must decode, with the program's own key decoder, to
// the table's PC codes. The program waits at its menu meanwhile; the page
// keeps the recorded bytes from it, so that no key starts a command.
//   node web/tests/keys.mjs PAGE KEY_DECODE CHECK_EMULATORS_SCRIPT

import { spawn } from "node:child_process";
import fs from "node:fs";
import readline from "node:readline";
import { Failures, openPage, runChecks } from "./workbench.mjs";

const [, , file, decoderPath, tableScript] = process.argv;

// The table: "name|xdotool keys|codes" entries of the script's keys=( ... ).
function keyTable() {
  const script = fs.readFileSync(tableScript, "utf8");
  const block = script.match(/^keys=\(\n([\s\S]*?)^\)/m)[1];
  return [...block.matchAll(/"([^"|]+)\|([^"|]+)\|([^"]+)"/g)].map(
      ([, name, keys, codes]) => ({ name, keys, codes }));
}

const kModifiers = { shift: "Shift", ctrl: "Control", alt: "Alt" };
// xdotool's key names as puppeteer's.
const kKeys = {
  Up: "ArrowUp", Down: "ArrowDown", Right: "ArrowRight", Left: "ArrowLeft", Prior: "PageUp",
  Next: "PageDown", BackSpace: "Backspace", Return: "Enter", space: "Space", minus: "Minus",
  equal: "Equal", KP_Add: "NumpadAdd",
  KP_Subtract: "NumpadSubtract", KP_Multiply: "NumpadMultiply", KP_Divide: "NumpadDivide",
  KP_Enter: "NumpadEnter",
};
// Keys of a German keyboard that the US layout has not: their key events.
const kCharacterKeys = {
  adiaeresis: { key: "ä", code: "Quote", windowsVirtualKeyCode: 222 },
  udiaeresis: { key: "ü", code: "BracketLeft", windowsVirtualKeyCode: 219 },
  ssharp: { key: "ß", code: "Minus", windowsVirtualKeyCode: 189 },
  EuroSign: { key: "€", code: "KeyE", windowsVirtualKeyCode: 69 },
  // The keypad with NumLock on, as xdotool's KP_ names mean it (puppeteer's
  // Numpad keys are those of NumLock off: End, Insert, Delete).
  KP_Decimal: { key: ".", code: "NumpadDecimal", windowsVirtualKeyCode: 110, location: 3 },
};
for (let digit = 0; digit <= 9; ++digit) {
  kCharacterKeys["KP_" + digit] =
      { key: String(digit), code: "Numpad" + digit, windowsVirtualKeyCode: 96 + digit, location: 3 };
}

function puppeteerKey(name) {
  if (kKeys[name]) return kKeys[name];
  if (/^[a-z]$/.test(name)) return "Key" + name.toUpperCase();
  if (/^[0-9]$/.test(name)) return "Digit" + name;
  return name;  // F1, Home, End, Insert, Delete, Tab, Escape
}

async function press(page, cdp, keys) {
  const parts = keys.split("+");
  const key = parts.pop();
  const modifiers = parts.map((m) => kModifiers[m]);
  for (const m of modifiers) await page.keyboard.down(m);
  if (kCharacterKeys[key]) {
    const k = kCharacterKeys[key];
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", text: k.key, unmodifiedText: k.key, ...k });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...k });
  } else {
    await page.keyboard.press(puppeteerKey(key));
  }
  for (const m of modifiers.reverse()) await page.keyboard.up(m);
}

// The decoder as a process: a line of hex in, a line of codes out.
function startDecoder() {
  const child = spawn(decoderPath, [], { stdio: ["pipe", "pipe", "inherit"] });
  const lines = readline.createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  return {
    async decode(bytes) {
      child.stdin.write(Buffer.from(bytes).toString("hex") + "\n");
      return (await lines.next()).value;
    },
    stop() { child.stdin.end(); },
  };
}

await runChecks("keys", async (browser) => {
  const failures = new Failures();
  const table = keyTable();
  failures.check(table.length > 100, `the key table has only ${table.length} keys`);
  const page = await openPage(browser, file, { width: 1024, height: 768 });
  await page.evaluate(() => quovalPage.term.focus());
  const writesBefore = await page.evaluate(() => quovalPage.state.writes);
  const cdp = await page.createCDPSession();
  const decoder = startDecoder();
  let right = 0;
  for (const entry of table) {
    await page.evaluate(() => quovalPage.recordInput(true, true));
    await press(page, cdp, entry.keys);
    const bytes = (await page.evaluate(() => quovalPage.recordedInput())).flat();
    const codes = await decoder.decode(bytes);
    if (failures.check(codes === entry.codes, `${entry.name}: codes "${codes}" (bytes ` +
                           `${Buffer.from(bytes).toString("hex") || "none"}), not "${entry.codes}"`)) {
      ++right;
    }
  }
  decoder.stop();
  await page.evaluate(() => quovalPage.recordInput(false));
  failures.check(await page.evaluate((before) => quovalPage.state.waiting &&
                     quovalPage.state.writes === before, writesBefore),
                 "the program got a key while the table was pressed");
  console.log(`keys: ${right} of ${table.length} keys give their codes`);
  failures.check(page.quovalErrors.length === 0, `errors in the page: ${page.quovalErrors}`);
  return failures.ok;
});
