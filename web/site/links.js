// SPDX-License-Identifier: GPL-3.0-or-later
// Links: the address holds every input of the page in view, empty ones too
// (ranges as min:max:step, the wire length to reach only when its box is
// ticked), so that it can be bookmarked or shared; opening it fills the
// fields without starting a search, and puts every field it does not name
// back to the page's own default, so that a link gives its sender's answer
// whatever was typed or kept before.

import { $, separator } from './page.js';
import { pageInView, selectTab } from './render.js';

export const linkNames = {
  optimal: [['N', ['ebCO_N_min', 'ebCO_N_max', 'ebCO_N_step']], ['D0', ['ebCO_D0_min', 'ebCO_D0_max', 'ebCO_D0_step']],
    ['a', ['ebCO_a_min', 'ebCO_a_max', 'ebCO_a_step']], ['d', ['ebCO_d']], ['L', ['ebCO_L']], ['wire', ['ebCO_wire']],
    ['p', ['ebCO_p']], ['maxOuter', ['ebCO_maxOuter']], ['maxR', ['ebCO_maxR']], ['maxW', ['ebCO_maxW']],
    ['temp', ['ebCO_temp']], ['style', ['ebCO_style']], ['objective', ['ebCO_objective']], ['at', ['ebCO_at']],
    ['f', ['ebCO_freq']]],
  inductance: [['N', ['ebIC_N']], ['D0', ['ebIC_D0']], ['d', ['ebIC_d']], ['a', ['ebIC_a']], ['wire', ['ebIC_wire']],
    ['p', ['ebIC_p']], ['measured', ['ebIC_measured']], ['target', ['ebIC_target']], ['style', ['ebIC_style']],
    ['temp', ['ebIC_temp']]],
};

// Numbers travel in links with ".", whatever the language: a link made in
// a German browser fills an English one. Wire names and the winding style
// are no numbers and travel as they are. In the wires and frequencies a ","
// from a "." language separates a list: where "," is the decimal
// separator it becomes ";", which separates a list in every language.
const textNames = ['wire', 'style', 'objective'];
const listNames = ['d', 'f'];
const toLink = (text) => (separator === '.' ? text : text.replaceAll(separator, '.'));
const fromLink = (text, name) => (separator === '.' ? text
  : (listNames.includes(name) ? text.replaceAll(',', ';') : text).replaceAll('.', separator));

// The address of the page in view with its inputs.
export function linkOf() {
  const which = pageInView();
  const query = new URLSearchParams({ page: which });
  for (const [name, ids] of linkNames[which]) {
    query.set(name, ids.map((id) => (textNames.includes(name) ? $(id).value : toLink($(id).value))).join(':'));
  }
  if (which === 'optimal' && $('cbLimitLength').checked) query.set('length', toLink($('ebLimitLength').value));
  return `${location.pathname}?${query}`;
}

// A field's own default: a list's first choice marked as such, a text
// field's built-in text in the locale's separator.
function resetField(field) {
  if (field.tagName === 'SELECT') {
    field.value = [...field.options].find((option) => option.defaultSelected)?.value ?? field.options[0].value;
  } else {
    field.value = fromLink(field.defaultValue);
  }
}

// Fills the fields of the page a link names (optimal or inductance) from
// its query, and brings that page forward. A field the link leaves out, or
// names with the wrong number of parts, gets its default.
export function fillFromLink(which, query) {
  selectTab(which === 'optimal' ? $('tabOptimal') : $('tabInductance'), false);
  for (const [name, ids] of linkNames[which]) {
    const parts = !query.has(name) ? [] : ids.length === 1 ? [query.get(name)] : query.get(name).split(':');
    const typed = (part) => (textNames.includes(name) ? part : fromLink(part, name));
    ids.forEach((id, i) => {
      if (parts.length === ids.length) $(id).value = typed(parts[i]);
      else resetField($(id));
    });
  }
  if (which === 'optimal') {
    $('cbLimitLength').checked = query.has('length');
    if (query.has('length')) $('ebLimitLength').value = fromLink(query.get('length'));
    else resetField($('ebLimitLength'));
  }
}
