// A sample of every script that Unicode assigns, a few letters each: a word where the script is written today, else
// its first letters; then the marks, joiners, directions and emoji sequences that shape and break text. Rows are
// {script, text}; `script` is Unicode's name of the script, with spaces for its underscores, or what the row shows.
// The keycaps leave out "#" and "*", which a chat line may not hold.
//
// The rows are data, in writing_systems.json, which the page's build reads too (src/app/page/check_scripts.py): it
// fails unless the page draws each of their characters that the system's typefaces draw. Characters that show nothing
// by themselves (controls, joiners, selectors, enclosing marks) are written there as escapes.

import fs from "node:fs";

const file = new URL("./writing_systems.json", import.meta.url);

/// The rows, whole: a row that is not a {script, text} of two non-empty strings, or a script named twice, stops the
/// tests before they start, as it stops the build.
export const samples = JSON.parse(fs.readFileSync(file, "utf8"));
const scripts = new Set();
for (const row of Array.isArray(samples) && samples.length ? samples : [null]) {
  const fields = row && typeof row === "object" ? Object.keys(row).sort().join() : "";
  if (fields !== "script,text" || !row.script || typeof row.script !== "string" || !row.text ||
      typeof row.text !== "string" || scripts.has(row.script)) {
    throw new Error(`${file.pathname}: not a row of its own: ${JSON.stringify(row)}`);
  }
  scripts.add(row.script);
}
