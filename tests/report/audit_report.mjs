// The HTML report in headless Chromium: axe-core finds no violation, and the
// page asks for nothing but itself. Uses the web page's browser helpers and
// node modules (web/), read only.
//   node tests/report/audit_report.mjs QUOVAL_BERICHT ARTEFACT_DIR

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import url from "node:url";
import { pageUrl } from "../../web/tests/browser.mjs";
import { Failures, runChecks } from "../../web/tests/workbench.mjs";

const [, , tool, outputDir] = process.argv;
const here = path.dirname(url.fileURLToPath(import.meta.url));
const webRequire = createRequire(path.join(here, "../../web/package.json"));
const axeSource = fs.readFileSync(webRequire.resolve("axe-core/axe.min.js"), "utf8");

// A teacher's three variants and a student's study of two fields.
const kJoints = `[Variante 1]
FK=5000 FAo=30000 FAu=10000 qualitaet=6 schlussgerollt=1 n=0.5
anzPlatten=2 Ep1=210000 lp1=20 Ep2=70000 lp2=22
[Variante 2] erbt lp2=30
[Variante 3] erbt FAo=35000
[Null] d=0
[Studie] lp1=20..50:10 yG=0.1,0.14
`;

await runChecks("report audit", async (browser) => {
  const failures = new Failures();
  fs.mkdirSync(outputDir, { recursive: true });
  const input = path.join(outputDir, "bericht.txt");
  const report = path.join(outputDir, "bericht.html");
  fs.writeFileSync(input, kJoints);
  execFileSync(tool, ["-o", report, input], { stdio: ["ignore", "inherit", "pipe"] });

  const page = await browser.newPage();
  const requested = [];
  page.on("request", (request) => requested.push(request.url()));
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(pageUrl(report), { waitUntil: "load" });
  failures.check(requested.length === 1 && requested[0] === pageUrl(report),
                 `the page loads nothing but itself: ${requested.join(", ")}`);

  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const result = await axe.run(document, { resultTypes: ["violations"] });
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.help}; ` +
                                         v.nodes.slice(0, 5).map((n) => n.target.join(" ")).join(", "));
  });
  for (const v of violations) failures.check(false, v);
  console.log(`audit of the report: ${violations.length} violations`);

  const diagrams = await page.evaluate(() => document.querySelectorAll("figure.schaubild svg").length);
  failures.check(diagrams === 11, `one diagram per drawable joint (11): ${diagrams}`);
  await page.emulateMediaType("print");
  const breaks = await page.evaluate(() => [...document.querySelectorAll("section.verbindung")]
      .filter((s) => getComputedStyle(s).breakBefore === "page").length);
  failures.check(breaks === 12, `a page break before each of the 12 joints in print: ${breaks}`);
  await page.pdf({ path: path.join(outputDir, "bericht.pdf"), format: "A4" });
  return failures.ok;
});
