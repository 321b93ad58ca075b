// SPDX-License-Identifier: GPL-3.0-or-later
// The page: both calculators over the core compiled to WebAssembly. The
// inductance page calls the core on the page's thread
// (inductance-page.js); the optimal search runs in a worker
// (search-client.js), so that the page answers while it runs. The fields
// and the work kept (fields.js), links (links.js), export (export.js) and
// what the page shows (render.js) have modules of their own; this one
// starts them in order.

import { $ } from './page.js';
import {
  keepWork, loadWires, localiseFields, pickWire, restoreWork, setUpCopyLink,
} from './fields.js';
import { setUpExport } from './export.js';
import { setUpInductancePage } from './inductance-page.js';
import { setUpPages } from './render.js';
import { setUpOptimalPage } from './search-client.js';

setUpPages();
localiseFields();
$('About1').addEventListener('click', () => $('frmAbout').showModal());
loadWires();
pickWire($('ebCO_wire'), 'ebCO_d', 'ebCO_p');
pickWire($('ebIC_wire'), 'ebIC_d', 'ebIC_p');
setUpInductancePage();
setUpOptimalPage();

// The work kept comes back before the page starts keeping it anew.
restoreWork();
keepWork();
setUpCopyLink();
setUpExport();

// --- Offline ----------------------------------------------------------------------

if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('sw.js').catch(() => {
    // without it the page still works, only not offline
  });
}
