// SPDX-License-Identifier: GPL-3.0-or-later
// The coil to wind against frequency, as the core describes it, each curve
// on an axis of its own: R_ac/R_dc logarithmic from 1 (left), Q
// logarithmic (right), L linear from 0 (far right), over a logarithmic
// frequency axis. Drawn as SVG in the page's colours, each value axis in
// its curve's.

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

// A logarithmic axis's labelled values: the decades where there are
// several, else 1, 2 and 5 times them, else its ends.
function logTicks(low, high) {
  let values = ticks(low, high);
  if (values.length > 4) values = values.filter((v) => Number.isInteger(Math.log10(v)));
  return values.length < 2 ? [low, high] : values;
}

// A linear axis from 0 past high in steps of 1, 2 or 5 times a power of ten,
// four or five of them.
function linearTicks(high) {
  const raw = high / 4;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw);
  const out = [];
  for (let i = 0; out.length === 0 || out.at(-1) < high; ++i) out.push(Number((i * step).toPrecision(12)));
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

// The markers' labels in rows above the plot, as the designer places them:
// rows counted up from the plot, a marker's line running up through the
// rows under its label, so a label may stand on another marker's line only
// where that line ends at or below the label's row. Each label takes, of
// the places that keep to this (its line's right or left, in the rows so
// far or a new one), the lowest that covers no line still to be placed,
// else the lowest; a line it covers is then kept to rows up to its. Where
// no place keeps to it, a row of its own on top. Returns the rows and, for
// each marker in its order, {at, left, width, row}.
function placeLabels(markers, x, width) {
  const order = markers.map(([f, label], i) => ({ i, f, at: Math.floor(x(f)) + 0.5, w: label.length * FONT * 0.62 }))
    .sort((a, b) => a.f - b.f);
  const rowOf = order.map(() => -1), highest = order.map(() => Infinity);
  const placed = [];
  let rows = 0;
  order.forEach((m, k) => {
    const sides = [];
    if (m.at + 3 + m.w <= width - 4) sides.push(m.at + 3);
    if (m.at - 3 - m.w >= 4) sides.push(m.at - 3 - m.w);
    if (sides.length === 0) sides.push(Math.max(4, width - 4 - m.w));
    const covers = (left, j) => j !== k && left - 2 <= order[j].at && order[j].at <= left + m.w + 2;
    let best = null;
    for (let row = 0; row <= rows && row <= highest[k]; ++row) {
      for (const left of sides) {
        let fits = true, unplaced = false;
        order.forEach((o, j) => {
          if (fits && covers(left, j)) {
            fits = rowOf[j] < 0 || rowOf[j] <= row;
            unplaced = unplaced || rowOf[j] < 0;
          }
        });
        for (const p of placed) {
          const sameRow = p.row === row && p.left < left + m.w + 8 && left < p.left + p.w + 8;
          const crossing = p.row < row && p.left - 2 <= m.at && m.at <= p.left + p.w + 2;
          if (sameRow || crossing) fits = false;
        }
        const score = (unplaced ? 1000 : 0) + row;
        if (fits && (!best || score < best.score)) best = { row, left, score };
      }
    }
    if (!best) best = { row: rows, left: sides[0] };
    order.forEach((o, j) => {
      if (rowOf[j] < 0 && covers(best.left, j)) highest[j] = Math.min(highest[j], best.row);
    });
    rowOf[k] = best.row;
    rows = Math.max(rows, best.row + 1);
    placed.push({ ...m, row: best.row, left: best.left });
  });
  const out = [];
  for (const p of placed) out[p.i] = { at: p.at, left: p.left, width: p.w, row: p.row };
  return { rows, labels: out };
}

// The curves' axes, as the core numbers them.
const RATIO = 0, QUALITY = 1, INDUCTANCE = 2;

// The plot as the core describes it (DescribePlot): {low, high, titles:
// [frequency, R_ac/R_dc, Q, L], curves: [{name, axis, dashed, points: [[f,
// v], ...]}], markers: [[f, label], ...], rangeNote}. Drawn at the figure's
// own width in CSS pixels, so that its 12 px text stays 12 px, or at the
// width given (the printed copy's, whatever the screen's); the frequency
// axis reaches the furthest marker (the self-resonance lies beyond the
// curves' range), and each curve ends where the core ends it.
const FONT = 12;  // px, as the stylesheet sets it
export function drawPlot(svg, plot, width) {
  svg.replaceChildren();
  svg.dataset.plot = JSON.stringify(plot);
  // Whole pixels, never wider than the figure: drawn at 1:1.
  const w = width || Math.max(240, Math.floor(svg.parentElement.getBoundingClientRect().width) || 340);
  // Right of the plot: Q's numbers and title, then L's axis, numbers and title.
  const left = 50, right = 108, legend = 26, bottom = 44, line = FONT + 3;
  const qualityAxis = w - right, inductanceAxis = qualityAxis + 50;
  const fHighEarly = Math.max(plot.high, ...plot.markers.map(([f]) => f));
  const placing = placeLabels(plot.markers, scale(plot.low, fHighEarly, left, qualityAxis), w);
  // The markers' labels stand in their rows between the legend and the plot.
  const top = legend + placing.rows * line + 6;
  // On screen the labels add their rows; the printed copy keeps its height
  // on the sheet, the plot giving them the room.
  const h = Math.round(Math.min(320, Math.max(220, w * 0.6))) + (width ? 0 : placing.rows * line);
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
  const x = scale(plot.low, fHigh, left, qualityAxis);
  const yTop = top, yBottom = h - bottom;

  // The axes' ranges: R_ac/R_dc from 1; Q over its positive values; L from
  // 0 past its largest.
  const values = (axis) => curves.filter((c) => c.axis === axis).flatMap((c) => c.points.map(([, v]) => v));
  const ratioHigh = Math.max(2, ...values(RATIO).map((v) => v * 1.1));
  const qs = values(QUALITY).filter((v) => v > 0);
  const [qLow, qHigh] = qs.length > 0 ? [Math.min(...qs) / 1.5, Math.max(...qs) * 1.5] : [1, 10];
  const lValues = values(INDUCTANCE);
  const lTicks = linearTicks(lValues.length > 0 && Math.max(...lValues) > 0 ? Math.max(...lValues) * 1.1 : 1);
  const lTop = lTicks.at(-1);
  const ys = {
    [RATIO]: scale(1, ratioHigh, yBottom, yTop),
    [QUALITY]: scale(qLow, qHigh, yBottom, yTop),
    [INDUCTANCE]: (v) => yBottom + (v / lTop) * (yTop - yBottom),
  };
  // Each value axis's numbers and title in its curve's colour.
  const colour = (axis) => {
    const i = curves.findIndex((c) => c.axis === axis);
    return i < 0 ? '' : ` c${i}`;
  };

  // The frame, a line and a label at each decade (every other where they would crowd).
  const grid = element('g', { class: 'grid' });
  grid.append(element('rect', { x: left, y: yTop, width: qualityAxis - left, height: yBottom - yTop, class: 'frame' }));
  const decades = ticks(plot.low, fHigh).filter((f) => Number.isInteger(Math.log10(f)));
  const every = (qualityAxis - left) / Math.max(1, decades.length) < 52 ? 2 : 1;
  decades.forEach((f, i) => {
    grid.append(element('line', { x1: x(f), x2: x(f), y1: yTop, y2: yBottom }));
    if (i % every === 0) grid.append(element('text', { x: x(f), y: yBottom + FONT + 3, 'text-anchor': 'middle' }, frequencyLabel(f)));
  });
  const number = (v) => Number(v.toPrecision(3)).toString();
  for (const v of logTicks(1, ratioHigh)) {
    grid.append(element('text', { x: left - 4, y: ys[RATIO](v) + 4, 'text-anchor': 'end', class: `axis${colour(RATIO)}` }, number(v)));
  }
  for (const v of logTicks(qLow, qHigh)) {
    grid.append(element('text', { x: qualityAxis + 4, y: ys[QUALITY](v) + 4, class: `axis${colour(QUALITY)}` }, number(v)));
  }
  grid.append(element('line', { x1: inductanceAxis, x2: inductanceAxis, y1: yTop, y2: yBottom, class: `axis${colour(INDUCTANCE)}` }));
  for (const v of lTicks) {
    const y = ys[INDUCTANCE](v);
    grid.append(element('line', { x1: inductanceAxis, x2: inductanceAxis + 3, y1: y, y2: y, class: `axis${colour(INDUCTANCE)}` }));
    grid.append(element('text', { x: inductanceAxis + 5, y: y + 4, class: `axis${colour(INDUCTANCE)}` }, number(v)));
  }
  // The axes' titles: the frequency under its axis, each value axis's along it.
  const [fTitle, ratioTitle, qualityTitle, inductanceTitle] = plot.titles;
  grid.append(element('text', { x: (left + qualityAxis) / 2, y: h - 8, 'text-anchor': 'middle', class: 'title' }, fTitle));
  const side = (title, at, angle, axis) => element('text', { x: 0, y: 0,
    transform: `translate(${at},${(yTop + yBottom) / 2}) rotate(${angle})`, 'text-anchor': 'middle',
    class: `title${colour(axis)}` }, title);
  grid.append(side(ratioTitle, FONT + 2, -90, RATIO));
  // (Turned a quarter clockwise, a title's letters stand right of its anchor.)
  grid.append(side(qualityTitle, qualityAxis + 34, 90, QUALITY));
  grid.append(side(inductanceTitle, w - FONT - 2, 90, INDUCTANCE));
  svg.append(grid);

  // The markers: a dotted line at each frequency up to its label, the
  // labels above the plot, clear of the curves, of each other and of the
  // other markers' lines.
  const markers = element('g', { class: 'markers' });
  plot.markers.forEach(([, label], i) => {
    const place = placing.labels[i];
    const rowTop = legend + (placing.rows - 1 - place.row) * line + 2;
    markers.append(element('line', { x1: place.at, x2: place.at, y1: rowTop + line / 2, y2: yBottom, class: 'marker' }));
    const text = element('text', { x: place.left, y: rowTop + FONT - 1, class: 'marker' });
    text.append(element('tspan', { x: place.left, dy: 0 }, label));
    markers.append(text);
  });
  svg.append(markers);

  // The curves, each in its colour, Q dashed as described; a legend above.
  curves.forEach((curve, i) => {
    const y = ys[curve.axis];
    svg.append(element('polyline', {
      class: `curve c${i}${curve.dashed ? ' dashed' : ''}`,
      'data-name': curve.name,
      points: curve.points.map(([f, v]) => `${x(f).toFixed(1)},${y(v).toFixed(1)}`).join(' '),
    }));
  });
  let at = left;
  curves.forEach((curve, i) => {
    svg.append(element('line', { x1: at, x2: at + 18, y1: legend - 9, y2: legend - 9, class: `curve c${i}${curve.dashed ? ' dashed' : ''}` }));
    svg.append(element('text', { x: at + 22, y: legend - 5, class: `legend c${i}` }, curve.name));
    at += 30 + curve.name.length * 7.5;
  });
  svg.setAttribute('aria-label', `${curves.map((c) => c.name).join(', ')} against ${fTitle} from ` +
    `${frequencyLabel(plot.low)} to ${frequencyLabel(Math.round(plot.high))}; marked: ` +
    `${plot.markers.map(([, label]) => label).join(', ')}. ${plot.rangeNote}`);
}
