// SPDX-License-Identifier: GPL-3.0-or-later
// Export: "Copy log" copies the results log, "Copy" on the card the card;
// "Download CSV" and "Download JSON" save the last run's files as the core
// wrote them, byte for byte what helvane-cli optimal writes with --format
// csv and json for the same inputs.

import { $ } from './page.js';
import { lastRun } from './fields.js';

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

  $('btnCopyCard').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText($('CO_woundCard').dataset.text);
      exportStatus('Card copied');
    } catch (e) {
      exportStatus('The browser refused the clipboard');
    }
  });

  for (const [button, kind, type] of [['btnDownloadCsv', 'csv', 'text/csv'], ['btnDownloadJson', 'json', 'application/json']]) {
    $(button).addEventListener('click', () => {
      if (!lastRun.files) return exportStatus('No search to export yet');
      download(`helvane-search.${kind}`, type, lastRun.files[kind]);
    });
  }
}
