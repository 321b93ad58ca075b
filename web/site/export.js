// SPDX-License-Identifier: GPL-3.0-or-later
// Export: "Copy log" copies the results log; "Download CSV" and "Download
// JSON" save every run kept with it, one row (or object) each, with
// helvane-cli's CSV columns.

import { $, core } from './page.js';
import { runs } from './fields.js';

function exportStatus(text) {
  $('ExportStatus').textContent = text;
  setTimeout(() => { if ($('ExportStatus').textContent === text) $('ExportStatus').textContent = ''; }, 3000);
}

function download(name, type, text) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

async function csvHeader() {
  return callCore(await core, 'helvane_csv_header', []).lines[0];
}

// The CSV's columns that hold text, not numbers.
const textColumns = ['wire', 'wound_style', 'objective', 'reason'];

// A CSV line's fields, a quoted one ("…, …" with "" for a quote) read back.
function csvFields(line) {
  const fields = [''];
  let quoted = false;
  for (let i = 0; i < line.length; ++i) {
    const c = line[i];
    if (quoted) {
      if (c !== '"') fields[fields.length - 1] += c;
      else if (line[i + 1] === '"') { fields[fields.length - 1] += '"'; ++i; } else quoted = false;
    } else if (c === '"') quoted = true;
    else if (c === ',') fields.push('');
    else fields[fields.length - 1] += c;
  }
  return fields;
}

export function setUpExport() {
  $('btnCopyLog').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText($('Memo').value);
      exportStatus('Log copied');
    } catch (e) {
      $('Memo').select();
      exportStatus('Select the log and copy it');
    }
  });

  $('btnDownloadCsv').addEventListener('click', async () => {
    if (runs.length === 0) return exportStatus('No runs to export yet');
    download('helvane-runs.csv', 'text/csv', [await csvHeader(), ...runs].join('\n') + '\n');
  });

  // One object per run, the CSV's columns as keys: numbers as the core wrote
  // them (JSON.stringify writes a double back to the same shortest digits),
  // null where the run has no value, the wire's name and the coil to wind's
  // winding style as text.
  $('btnDownloadJson').addEventListener('click', async () => {
    if (runs.length === 0) return exportStatus('No runs to export yet');
    const names = (await csvHeader()).split(',');
    const objects = runs.map((row) => Object.fromEntries(csvFields(row).map((field, i) => [names[i],
      textColumns.includes(names[i]) ? field : field === '' ? null : Number(field)])));
    download('helvane-runs.json', 'application/json', `${JSON.stringify(objects, null, 2)}\n`);
  });
}
