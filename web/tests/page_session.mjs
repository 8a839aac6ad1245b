// The page under test as a session for the transcript runner's browser
// back-end. Opens the page in headless Chromium and answers one line per
// command on standard input:
//   send HEX   types the bytes into the terminal widget, as its keyboard does;
//              answers "ok"
//   wait MS    waits up to MS ms until the program waits for keys with none
//              left to read, or has ended; answers
//              "screen STATE HEX" with STATE "idle", "busy", "exit N" or
//              "interrupt", and the screen's text (UTF-8) in hex
//   quit       closes the browser and ends
// The first line written is "ready" once the page is loaded, or "error TEXT".

import readline from "node:readline";
import { launchBrowser, pageUrl } from "./browser.mjs";

const kPollMs = 2;

function hexToString(hex) {
  return new TextDecoder().decode(Buffer.from(hex, "hex"));
}

async function main() {
  const file = process.argv[2];
  const { browser, close } = await launchBrowser();
  const reply = (line) => process.stdout.write(line + "\n");
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error && error.message)));
    await page.goto(pageUrl(file));
    await page.waitForFunction(() => typeof quovalPage === "object", { polling: kPollMs });
    reply("ready");

    const lines = readline.createInterface({ input: process.stdin, terminal: false });
    for await (const line of lines) {
      const [command, argument = ""] = line.split(" ");
      if (command === "send") {
        await page.evaluate((text) => quovalPage.term.input(text, true), hexToString(argument));
        reply("ok");
      } else if (command === "wait") {
        const timeout = Number(argument);
        await page
          .waitForFunction(() => quovalPage.state.waiting || quovalPage.state.end !== null,
                           { polling: kPollMs, timeout })
          .catch(() => {});
        const { state, screen } = await page.evaluate(async () => {
          await quovalPage.settled();
          const s = quovalPage.state;
          const state = s.end !== null
              ? (s.end.interrupted ? "interrupt" : "exit " + s.end.status)
              : (s.waiting ? "idle" : "busy");
          return { state, screen: quovalPage.screenText() };
        });
        if (errors.length > 0) {
          reply("error " + errors.join("; ").replace(/\n/g, " "));
        } else {
          reply(`screen ${state} ${Buffer.from(screen, "utf8").toString("hex")}`);
        }
      } else if (command === "quit") {
        break;
      } else {
        reply("error unknown command " + command);
      }
    }
  } catch (error) {
    reply("error " + String(error && error.message).replace(/\n/g, " "));
  } finally {
    await close();
  }
}

main();
