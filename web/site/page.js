// SPDX-License-Identifier: GPL-3.0-or-later
// What every part of the page uses: its elements by id, the browser's
// decimal separator, and the core compiled to WebAssembly (helvane.js and
// core.js, loaded before the modules).

export const $ = (id) => document.getElementById(id);

// The first character of the decimal part of a number written for the
// browser's language, "." where there is none.
function localeSeparator() {
  try {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
    if (part && part.value) return String.fromCodePoint(part.value.codePointAt(0));
  } catch (e) {
    // an unknown language: the default below
  }
  return '.';
}
export const separator = localeSeparator();
export const separatorCode = separator.codePointAt(0);

// Numbers the core writes with "." in the page's own separator.
export const withSeparator = (text) => text.replace('.', separator);


// The core, loaded once for the page (the search worker loads its own).
export const core = createHelvane();
