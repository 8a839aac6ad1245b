// The page under test as a session for the transcript runner's browser
// back-end (tests/e2e/browser_backend.cpp). Opens the page in headless
// Chromium and answers each command line on standard input with one line:
//   send HEX   types the bytes into the terminal widget through its input,
//              as its keyboard does; answers "ok"
//   wait MS    waits up to MS ms for output since the last wait, or for the
//              end of the program; answers "screen STATE HEX": STATE is
//              "running", "exit N" or "interrupt", HEX the screen's text
//              (UTF-8) as the widget's buffer holds it
//   tail       answers "tail HEX": the last bytes the program wrote
//   quit       closes the browser and ends
// The first line written is "ready" once the page is open, or "error TEXT";
// any failure later is answered "error TEXT" too.

import readline from "node:readline";
import { launchBrowser, pageUrl } from "./browser.mjs";

const kPollMs = 2;

const hex = (bytes) => Buffer.from(bytes).toString("hex");
const oneLine = (error) => String((error && error.message) || error).replace(/\s+/g, " ");

async function main() {
  const file = process.argv[2];
  const reply = (line) => process.stdout.write(line + "\n");
  const { browser, close } = await launchBrowser();
  const errors = [];
  let page;
  try {
    page = await browser.newPage();
    page.on("pageerror", (error) => errors.push(oneLine(error)));
    await page.goto(pageUrl(file));
    await page.waitForFunction(() => typeof quovalPage === "object", { polling: kPollMs });
  } catch (error) {
    reply("error " + oneLine(error));
    await close();
    return;
  }
  reply("ready");

  let writesSeen = -1;
  const commands = {
    // A key sent while the program still waits out its 50 ms after a lone
    // Escape would join that Escape however long the runner waited before
    // sending it; the runner means a key of its own, so it goes in after.
    async send(argument) {
      await page.waitForFunction(() => !quovalPage.state.timedWait, { polling: kPollMs });
      const text = new TextDecoder().decode(Buffer.from(argument, "hex"));
      await page.evaluate((t) => quovalPage.term.input(t, true), text);
      return "ok";
    },
    async wait(argument) {
      // A timeout of 0 means no waiting; to puppeteer it would mean for ever.
      const timeout = Number(argument);
      if (timeout > 0) {
        await page
            .waitForFunction(
                (seen) => quovalPage.state.writes !== seen || quovalPage.state.end !== null,
                { polling: kPollMs, timeout },
                writesSeen)
            .catch(() => {});
      }
      // The count before the widget settles: output that comes while it
      // does is then news to the next wait.
      const shown = await page.evaluate(async () => {
        const s = quovalPage.state;
        const writes = s.writes;
        const end = s.end;
        await quovalPage.settled();
        const state = end === null ? "running"
            : end.interrupted ? "interrupt" : "exit " + end.status;
        return { state, writes, screen: quovalPage.screenText() };
      });
      writesSeen = shown.writes;
      return `screen ${shown.state} ${hex(new TextEncoder().encode(shown.screen))}`;
    },
    async tail() {
      const bytes = await page.evaluate(() => Array.from(quovalPage.recentOutput()));
      return "tail " + hex(bytes);
    },
  };

  const lines = readline.createInterface({ input: process.stdin, terminal: false });
  for await (const line of lines) {
    const [name, argument = ""] = line.split(" ");
    if (name === "quit") break;
    let answer;
    try {
      answer = commands[name] ? await commands[name](argument) : "error unknown command " + name;
    } catch (error) {
      answer = "error " + oneLine(error);
    }
    if (errors.length > 0) answer = "error in the page: " + errors.join("; ");
    reply(answer);
  }
  await close();
}

main();
