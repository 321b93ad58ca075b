// SPDX-License-Identifier: GPL-3.0-or-later
// The coil to wind against frequency, as the core describes it: R_ac/R_dc
// (left axis), Q and L (right axis), on logarithmic axes over a logarithmic
// frequency axis. Drawn as SVG in the page's colours.

const SVG = 'http://www.w3.org/2000/svg';

function element(name, attributes, text) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
  if (text !== undefined) e.textContent = text;
  return e;
}

// 1, 2, 5 times the powers of ten from low to high.
function ticks(low, high) {
  const out = [];
  for (let decade = 10 ** Math.floor(Math.log10(low)); decade <= high; decade *= 10) {
    for (const step of [1, 2, 5]) {
      const v = step * decade;
      if (v >= low * 0.999 && v <= high * 1.001) out.push(v);
    }
  }
  return out;
}

function frequencyLabel(f) {
  if (f >= 1e6) return `${f / 1e6} MHz`;
  if (f >= 1e3) return `${f / 1e3} kHz`;
  return `${f} Hz`;
}

// A logarithmic scale from [low, high] onto [from, to].
function scale(low, high, from, to) {
  const a = Math.log10(low), b = Math.log10(high > low ? high : low * 10);
  return (v) => from + ((Math.log10(v) - a) / (b - a)) * (to - from);
}

// The plot as the core describes it (DescribePlot): {low, high, titles:
// [frequency, left, right], curves: [{name, right, dashed, points: [[f, v],
// ...]}], markers: [[f, label], ...], rangeNote}. Drawn at the figure's own
// width in CSS pixels, so that its 12 px text stays 12 px; the frequency
// axis reaches the furthest marker (the self-resonance lies beyond the
// curves' range), and each curve ends where the core ends it.
const FONT = 12;  // px, as the stylesheet sets it
export function drawPlot(svg, plot) {
  svg.replaceChildren();
  svg.dataset.plot = JSON.stringify(plot);
  const w = Math.max(240, Math.round(svg.parentElement.clientWidth || 340));
  const h = Math.round(Math.min(320, Math.max(220, w * 0.6)));
  const left = 50, right = 50, top = 26, bottom = 44;
  svg.setAttribute('viewBox', `0 0 ${w} ${h}`);
  svg.setAttribute('width', String(w));
  svg.setAttribute('height', String(h));
  svg.dataset.width = String(w);
  const curves = plot.curves.filter((c) => c.points.length > 1);
  if (curves.length === 0) {
    svg.append(element('text', { x: left, y: top + FONT }, plot.rangeNote));
    return;
  }
  const fHigh = Math.max(plot.high, ...plot.markers.map(([f]) => f));
  const x = scale(plot.low, fHigh, left, w - right);
  const span = (side) => {
    const values = curves.filter((c) => c.right === side).flatMap((c) => c.points.map(([, v]) => v)).filter((v) => v > 0);
    if (values.length === 0) return null;
    const low = Math.min(...values), high = Math.max(...values);
    return [low, high > low * 1.2 ? high : low * 1.2];
  };
  const spans = { false: span(false), true: span(true) };
  const ys = Object.fromEntries(Object.entries(spans).filter(([, s]) => s)
    .map(([side, [low, high]]) => [side, scale(low, high, h - bottom, top)]));

  // The frame, a line and a label at each decade (every other where they would crowd).
  const grid = element('g', { class: 'grid' });
  grid.append(element('rect', { x: left, y: top, width: w - left - right, height: h - top - bottom, class: 'frame' }));
  const decades = ticks(plot.low, fHigh).filter((f) => Number.isInteger(Math.log10(f)));
  const every = (w - left - right) / Math.max(1, decades.length) < 52 ? 2 : 1;
  decades.forEach((f, i) => {
    grid.append(element('line', { x1: x(f), x2: x(f), y1: top, y2: h - bottom }));
    if (i % every === 0) grid.append(element('text', { x: x(f), y: h - bottom + FONT + 3, 'text-anchor': 'middle' }, frequencyLabel(f)));
  });
  for (const [side, s] of Object.entries(spans)) {
    if (!s) continue;
    let values = ticks(s[0], s[1]);
    if (values.length > 4) values = values.filter((v) => Number.isInteger(Math.log10(v)));
    if (values.length < 2) values = [s[0], s[1]];
    for (const v of values) {
      grid.append(element('text', side === 'true'
        ? { x: w - right + 4, y: ys[side](v) + 4 } : { x: left - 4, y: ys[side](v) + 4, 'text-anchor': 'end' },
      Number(v.toPrecision(3)).toString()));
    }
  }
  // The axes' titles: the frequency under the axis, each side's along it.
  const [fTitle, leftTitle, rightTitle] = plot.titles;
  grid.append(element('text', { x: (left + w - right) / 2, y: h - 8, 'text-anchor': 'middle', class: 'title' }, fTitle));
  if (spans.false) {
    grid.append(element('text', { x: 0, y: 0, transform: `translate(${FONT + 2},${(top + h - bottom) / 2}) rotate(-90)`,
      'text-anchor': 'middle', class: 'title' }, leftTitle));
  }
  if (spans.true) {
    grid.append(element('text', { x: 0, y: 0, transform: `translate(${w - 6},${(top + h - bottom) / 2}) rotate(-90)`,
      'text-anchor': 'middle', class: 'title' }, rightTitle));
  }
  svg.append(grid);

  // The markers: a dotted line at each frequency, its label along it.
  const markers = element('g', { class: 'markers' });
  for (const [f, label] of plot.markers) {
    markers.append(element('line', { x1: x(f), x2: x(f), y1: top, y2: h - bottom, class: 'marker' }));
    markers.append(element('text', { x: 0, y: 0, transform: `translate(${x(f) - 4},${h - bottom - 4}) rotate(-90)`,
      class: 'marker' }, label));
  }
  svg.append(markers);

  // The curves, each in its colour, Q dashed as described; a legend above.
  curves.forEach((curve, i) => {
    const y = ys[String(curve.right)];
    svg.append(element('polyline', {
      class: `curve c${i}${curve.dashed ? ' dashed' : ''}`,
      'data-name': curve.name,
      points: curve.points.map(([f, v]) => `${x(f).toFixed(1)},${y(v).toFixed(1)}`).join(' '),
    }));
  });
  let at = left;
  curves.forEach((curve, i) => {
    svg.append(element('line', { x1: at, x2: at + 18, y1: top - 9, y2: top - 9, class: `curve c${i}${curve.dashed ? ' dashed' : ''}` }));
    svg.append(element('text', { x: at + 22, y: top - 5, class: `legend c${i}` }, curve.name));
    at += 30 + curve.name.length * 7.5;
  });
  svg.setAttribute('aria-label', `${curves.map((c) => c.name).join(', ')} against ${fTitle} from ` +
    `${frequencyLabel(plot.low)} to ${frequencyLabel(Math.round(plot.high))}; marked: ` +
    `${plot.markers.map(([, label]) => label).join(', ')}. ${plot.rangeNote}`);
}
