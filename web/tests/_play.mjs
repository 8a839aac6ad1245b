// throwaway: play a scenario file via page_session.mjs
import { spawn } from "node:child_process";
import fs from "node:fs";
import readline from "node:readline";
const [, , pagePath, scenarioPath, mode] = process.argv;
const text = fs.readFileSync(scenarioPath, "utf8");
const body = text.slice(text.indexOf("\n---\n") + 5);
const keys = { space: " ", enter: "\r", tab: "\t", esc: "\x1b", up: "\x1b[A", down: "\x1b[B", right: "\x1b[C", left: "\x1b[D", home: "\x1b[H", end: "\x1b[F", pgup: "\x1b[5~", pgdn: "\x1b[6~" };
const fk = { F1: ["", "P"], F2: ["", "Q"], F3: ["", "R"], F4: ["", "S"], F5: ["15", "~"], F6: ["17", "~"], F7: ["18", "~"], F8: ["19", "~"], F9: ["20", "~"], F10: ["21", "~"], F11: ["23", "~"], F12: ["24", "~"] };
function keyBytes(name) {
  if (name.length === 1) return name;
  if (keys[name]) return keys[name];
  let m = name.match(/^ctrl\+([a-z])$/); if (m) return String.fromCharCode(m[1].charCodeAt(0) - 96);
  m = name.match(/^(F\d+)(\+(shift|alt|ctrl))?$/);
  const mod = m[3] ? { shift: "2", alt: "3", ctrl: "5" }[m[3]] : null;
  const [num, fin] = fk[m[1]];
  if (!mod) return num ? `\x1b[${num}${fin}` : `\x1bO${fin}`;
  return `\x1b[${num || "1"};${mod}${fin}`;
}
const steps = []; let expected = ""; let re = /<<([^>]*)>>/g; let last = 0, mm;
while ((mm = re.exec(body))) {
  const before = body.slice(last, mm.index); last = re.lastIndex;
  const [kind, ...rest] = mm[1].split(" "); const arg = rest.join(" ");
  if (kind === "") { steps.push({ before, kind: "none" }); continue; }
  if (kind === "key") steps.push({ before, kind, bytes: keyBytes(arg) });
  else if (kind === "line") { steps.push({ before, kind, bytes: arg + "\r", echo: arg }); }
  else if (kind === "exit") steps.push({ before, kind, status: Number(arg) });
}
const child = spawn("node", ["/work/wt-web/web/tests/page_session.mjs", pagePath], { stdio: ["pipe", "pipe", "inherit"] });
const rl = readline.createInterface({ input: child.stdout });
const it = rl[Symbol.asyncIterator]();
const ask = async (line) => { if (line) child.stdin.write(line + "\n"); return (await it.next()).value; };
const hex = (s) => Buffer.from(s, "utf8").toString("hex");
console.log(await ask(null));
let screenState;
const waitScreen = async () => { const r = (await ask("wait 10000")).split(" "); return { state: r[1] === "exit" ? "exit " + r[2] : r[1], screen: Buffer.from(r[r.length - 1], "hex").toString("utf8") }; };
let ok = true;
if (mode === "all") {
  // wait for first screen then send all
  const first = steps.findIndex(s => s.kind === "key" || s.kind === "line");
  let pre = steps.slice(0, first + 1).map(s => s.before).join("");
  await waitScreen();
  await ask("send " + hex(steps.filter(s => s.bytes).map(s => s.bytes).join("")));
}
for (const s of steps) {
  expected += s.before;
  if (s.kind === "none") continue;
  const r = await waitScreen();
  if (!r.screen.startsWith(expected) && !(s.kind === "exit" && r.screen === expected)) {
    ok = false;
    let i = 0; while (i < expected.length && expected[i] === r.screen[i]) i++;
    console.log("MISMATCH at", i, JSON.stringify(expected.slice(i, i + 60)), "got", JSON.stringify(r.screen.slice(i, i + 60)), r.state); break;
  }
  if (s.kind === "exit") { console.log("end state", r.state, "screen exact:", r.screen === expected); break; }
  if (mode !== "all") await ask("send " + hex(s.bytes));
  if (s.echo !== undefined) expected += s.echo;
}
console.log(ok ? "PASS" : "FAIL");
child.stdin.write("quit\n");
