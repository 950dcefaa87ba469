"use strict";

// The page only gathers the fields and shows what the server's rigel-cli
// answers: every figure and text is the tool's own.
const $ = (id) => document.getElementById(id);

const loadFields = {
  one: ["load", "load_factor"],
  split: ["permanent", "live", "permanent_factor", "live_factor", "live_long_share"],
  slab: ["slab_permanent", "slab_live", "tributary", "permanent", "live", "permanent_factor", "live_factor", "live_long_share"],
};
const materialFields = ["class", "steel", "stirrup_steel", "exposure", "consequence_class"];
const sectionFields = ["section", "bars", "stirrups"];

function value(id) {
  const v = $(id).value.trim();
  return v === "" ? null : v;
}

function put(options, ids) {
  for (const id of ids) {
    const v = value(id);
    if (v !== null) options[id] = v;
  }
  return options;
}

function loadForm() { return $("load_form").value; }

function reportOptions() {
  return put({}, ["length", "load", "grade", "rows"]);
}

function checkOptions(withSection) {
  const o = put({}, ["length", "grade", "rows"]);
  put(o, loadFields[loadForm()]);
  put(o, materialFields);
  if (withSection) put(o, sectionFields);
  return o;
}

function givenSection() { return sectionFields.some((id) => value(id) !== null); }

async function post(path, body) {
  const response = await fetch(path, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
  return response;
}

async function answer(path, body) {
  const response = await post(path, body);
  const text = await response.text();
  if (!response.ok) {
    let message = text;
    try { message = JSON.parse(text).error; } catch (e) { /* not JSON */ }
    throw new Error(message);
  }
  return text;
}

function showError(message) {
  const e = $("error");
  e.textContent = message || "";
  e.hidden = !message;
}

function showFindings(check) {
  const list = $("findings");
  list.replaceChildren();
  for (const f of check.findings) {
    const li = document.createElement("li");
    li.className = f.ok ? "pass" : "fail";
    li.textContent = (f.ok ? "✓ " : "✗ ") + f.text;
    list.append(li);
  }
  const basis = $("basis");
  basis.replaceChildren();
  for (const line of check.basis || []) {
    const li = document.createElement("li");
    li.textContent = line;
    basis.append(li);
  }
  const verdict = $("verdict");
  verdict.textContent = check.verdict;
  verdict.className = check.ok ? "pass" : "fail";
}

async function showDrawing() {
  const box = $("drawing");
  try {
    const svg = givenSection()
      ? await answer("/api/drawing", Object.assign(checkOptions(true), { format: "svg" }))
      : await answer("/api/section", Object.assign(reportOptions(), put({}, ["exposure"])));
    const doc = new DOMParser().parseFromString(svg, "image/svg+xml");
    box.replaceChildren(document.importNode(doc.documentElement, true));
  } catch (e) {
    box.replaceChildren();
  }
}

async function calculate(event) {
  if (event) event.preventDefault();
  showError("");
  $("verdict").textContent = "Считаю…";
  try {
    if (loadForm() === "one" && !givenSection()) {
      const report = JSON.parse(await answer("/api/report", reportOptions()));
      $("report").textContent = report.report.join("\n");
    } else {
      $("report").textContent = "Исходная методика принимает нагрузку одним числом и подбирает сечение сама.";
    }
    const check = JSON.parse(await answer("/api/check", checkOptions(true)));
    showFindings(check);
    await showDrawing();
  } catch (e) {
    $("verdict").textContent = "Расчет не выполнен.";
    $("verdict").className = "fail";
    showError(e.message);
  }
}

function fillFrom(design) {
  $("section").value = design.b_mm + "x" + design.h_mm;
  $("bars").value = design.bar_count + "x" + design.bar_diameter_mm;
  $("stirrups").value = design.stirrup_legs + "x" + design.stirrup_diameter_mm + "@" + design.stirrup_step_mm;
}

async function design() {
  showError("");
  $("verdict").textContent = "Подбираю…";
  try {
    // The design chooses its own rows.
    const options = checkOptions(false);
    delete options.rows;
    options.alternatives = "10";
    let text;
    try {
      text = await answer("/api/design", options);
    } catch (e) {
      // A tool without alternatives still designs.
      delete options.alternatives;
      text = await answer("/api/design", options);
    }
    const result = JSON.parse(text);
    fillFrom(result.design);
    const list = $("alternatives");
    list.replaceChildren();
    for (const alt of result.alternatives || []) {
      const li = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = alt.b_mm + "×" + alt.h_mm + " мм, " + alt.bar_count + " ⌀" + alt.bar_diameter_mm +
        ", хомуты " + alt.stirrup_legs + " ⌀" + alt.stirrup_diameter_mm + " шаг " + alt.stirrup_step_mm +
        (alt.cost_per_m !== undefined ? ", стоимость " + alt.cost_per_m.toFixed(4) + " м³/м" : "");
      button.addEventListener("click", () => { fillFrom(alt); calculate(); });
      li.append(button);
      list.append(li);
    }
    $("alternatives-box").hidden = list.children.length === 0;
    await calculate();
  } catch (e) {
    $("verdict").textContent = "Подбор не выполнен.";
    $("verdict").className = "fail";
    showError(e.message);
  }
}

async function download(path, body, name) {
  showError("");
  try {
    const response = await post(path, body);
    if (!response.ok) {
      const problem = await response.json();
      throw new Error(problem.error);
    }
    const blob = await response.blob();
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  } catch (e) {
    showError(e.message);
  }
}

async function batch(event) {
  event.preventDefault();
  showError("");
  const file = $("batch-file").files[0];
  if (!file) { showError("Выберите файл списка."); return; }
  const form = new FormData();
  form.append("file", file);
  form.append("format", "xlsx");
  if ($("batch-by-code").checked) form.append("by_code", "true");
  $("batch-summary").textContent = "Считаю список…";
  try {
    const response = await fetch("/api/batch", { method: "POST", body: form });
    if (!response.ok) throw new Error((await response.json()).error);
    $("batch-summary").textContent = decodeURIComponent(response.headers.get("X-Rigel-Summary") || "");
    const blob = await response.blob();
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = "Ригели — результаты.xlsx";
    document.body.append(link);
    link.click();
    link.remove();
  } catch (e) {
    $("batch-summary").textContent = "";
    showError(e.message);
  }
}

function showLoadForm() {
  for (const form of ["one", "split", "slab"])
    document.querySelector(".form-" + form).hidden = form !== loadForm() && !(loadForm() === "slab" && form === "split");
}

document.addEventListener("DOMContentLoaded", () => {
  $("inputs").addEventListener("submit", calculate);
  $("design").addEventListener("click", design);
  $("load_form").addEventListener("change", showLoadForm);
  $("sheet").addEventListener("click", () => download("/api/sheet", checkOptions(true), "Ригель — расчетный лист.pdf"));
  $("drawing-pdf").addEventListener("click", () => download("/api/drawing", Object.assign(checkOptions(true), { format: "pdf" }), "Ригель — чертеж КЖ.pdf"));
  $("drawing-dxf").addEventListener("click", () => download("/api/drawing", Object.assign(checkOptions(true), { format: "dxf" }), "Ригель — чертеж КЖ.dxf"));
  $("batch-form").addEventListener("submit", batch);
  showLoadForm();
});
