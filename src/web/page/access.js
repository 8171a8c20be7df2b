// The screen's meaning as real elements over the canvas, for screen readers: the app hands over
// its description (roles, names, bounds, states, in reading order) whenever it changes, and this
// lays one transparent element per object at the object's place, nested as lists and alerts
// hold them. A screen reader's activation of an element (a click, or Enter or Space on it) is a
// tap at the object's centre; a screen reader moving to a control moves the app's focus ring
// there, and the app's focus moving (Tab in the app) moves the element focus with it. The
// elements take no pointer input, so touches and clicks still reach the canvas beneath.
Module.calvessaAccess = (function () {
  const ROLES = {
    button: "button",
    heading: "heading",
    image: "img",
    list: "list",
    listitem: "listitem",
    textfield: "textbox",
    alert: "alertdialog",
  };
  let layer = null;
  let announcer = null;
  let requests = [];
  let shown = null; // the description the elements stand for
  let elements = [];
  let syncing = false; // the element focus is being moved to follow the app's

  function setUp() {
    if (layer)
      return;
    // Inside the page's own landmark, beside the canvas it stands for.
    layer = document.createElement("div");
    layer.id = "access";
    layer.style.cssText =
      "position:fixed;inset:0;pointer-events:none;overflow:hidden;color:transparent;" +
      "background:transparent;z-index:1;font:12px sans-serif;";
    // What an alert says, read out when it appears.
    announcer = document.createElement("div");
    announcer.setAttribute("aria-live", "assertive");
    announcer.setAttribute("role", "status");
    announcer.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;" +
      "clip-path:inset(50%);white-space:nowrap;";
    // The canvas shows what these elements say: screen readers hear them, not it.
    Module.canvas.setAttribute("aria-hidden", "true");
    const home = Module.canvas.parentNode || document.body;
    home.appendChild(layer);
    home.appendChild(announcer);
    layer.addEventListener("click", onClick);
    layer.addEventListener("keydown", onKey);
    layer.addEventListener("focusin", onFocus);
  }

  function indexOf(element) {
    const node = element && element.closest ? element.closest("[data-index]") : null;
    return node ? Number(node.dataset.index) : -1;
  }

  function ask(kind, index) {
    if (!shown || index < 0 || index >= shown.nodes.length)
      return;
    requests.push({ kind: kind, index: index, version: shown.version });
    // A page at rest runs no frame until woken, and the app reads the asks in a frame.
    if (Module.calvessaLoop)
      Module.calvessaLoop.wake();
  }

  function isControl(node) {
    return node.role === "button" || node.role === "listitem" || node.role === "textfield";
  }

  function onClick(event) {
    const index = indexOf(event.target);
    if (index >= 0 && isControl(shown.nodes[index])) {
      event.preventDefault();
      ask("activate", index);
    }
  }

  // The app hears the keyboard itself (Tab, Enter, Space, the arrows and Escape); an element
  // focused by a screen reader without the app's focus still acts on Enter and Space.
  function onKey(event) {
    if (event.key !== "Enter" && event.key !== " ")
      return;
    const index = indexOf(event.target);
    if (index >= 0 && shown.focused !== index && isControl(shown.nodes[index])) {
      event.preventDefault();
      event.stopPropagation();
      ask("activate", index);
    }
  }

  function onFocus(event) {
    if (syncing)
      return;
    const index = indexOf(event.target);
    if (index >= 0 && isControl(shown.nodes[index]) && shown.focused !== index)
      ask("focus", index);
  }

  // Where a node lies on the page, from the canvas's box (read once per update: reading it
  // after the elements changed would lay the page out again for every element).
  function place(element, node, description, box) {
    const canvas = Module.canvas;
    const perPixel = box.width / (description.canvas[0] || canvas.width || 1);
    const t = description.transform;
    const b = node.bounds;
    const at = {
      left: box.left + (t.x + b[0] * t.scale) * perPixel + "px",
      top: box.top + (t.y + b[1] * t.scale) * perPixel + "px",
      width: b[2] * t.scale * perPixel + "px",
      height: b[3] * t.scale * perPixel + "px",
    };
    // Only what moved is set: a row scrolled changes its top alone.
    const placed = element.calvessaPlace || {};
    for (const side in at) {
      if (placed[side] !== at[side])
        element.style[side] = at[side];
    }
    element.calvessaPlace = at;
  }

  // Sets an attribute, or takes it away for null, only when that changes something.
  function attribute(element, name, value) {
    if (value === null) {
      if (element.hasAttribute(name))
        element.removeAttribute(name);
    } else if (element.getAttribute(name) !== value) {
      element.setAttribute(name, value);
    }
  }

  function describe(element, node, index) {
    attribute(element, "data-index", String(index));
    attribute(element, "role", ROLES[node.role] || null);
    attribute(element, "aria-level", node.role === "heading" ? "1" : null);
    let text = null;
    let label = null;
    let hidden = null;
    if (node.role === "text" || node.role === "heading") {
      text = node.name;
    } else if (node.role === "textfield") {
      label = node.name;
      text = node.value || "";
      // While the page's real input takes the typing, that input is the field (keyboard.js).
      const keyboard = Module.calvessaKeyboard;
      if (keyboard) {
        keyboard.name(node.name);
        if (keyboard.wanted())
          hidden = "true";
      }
    } else if (node.name) {
      label = node.name;
    }
    attribute(element, "aria-label", label);
    attribute(element, "aria-hidden", hidden);
    if (text !== null && element.textContent !== text)
      element.textContent = text;
    attribute(element, "aria-modal", node.role === "alert" ? "true" : null);
    const focusable = isControl(node) || node.role === "heading" || node.role === "alert";
    attribute(element, "tabindex", focusable ? "-1" : null);
    attribute(element, "aria-pressed", node.on === undefined ? null : node.on ? "true" : "false");
    attribute(element, "aria-current", node.chosen ? "true" : null);
    attribute(element, "aria-disabled", node.disabled ? "true" : null);
  }

  // The element of each object already shown, by the object's key, kept while the object is
  // described: a scroll then moves the elements it had and makes only those of new rows.
  let byKey = new Map();

  function elementFor(node, spare) {
    const kept = node.key ? spare.get(node.key) : undefined;
    // Only an element of the same role is kept: its children are of its own kind.
    if (kept && kept.calvessaRole === node.role) {
      spare.delete(node.key);
      return kept;
    }
    const element = document.createElement("div");
    element.calvessaRole = node.role;
    // The app draws the focus ring itself, on the canvas.
    element.style.cssText = "position:fixed;margin:0;padding:0;overflow:hidden;outline:none;";
    return element;
  }

  function update(json) {
    setUp();
    const description = JSON.parse(json);
    const before = shown;
    shown = description;
    const hadFocus = layer.contains(document.activeElement);
    const box = Module.canvas.getBoundingClientRect();
    const spare = byKey;
    byKey = new Map();
    elements = description.nodes.map(function (node, index) {
      const element = elementFor(node, spare);
      describe(element, node, index);
      place(element, node, description, box);
      if (node.key)
        byKey.set(node.key, element);
      return element;
    });
    spare.forEach(function (element) { element.remove(); });
    // A list holds only its rows: a row's own buttons (its map, its favourite), which follow
    // it in the description, go inside it. Each element goes after the one placed before it
    // in the same parent; one already there is left alone, so that it keeps the focus.
    const last = new Map();
    let row = null;
    description.nodes.forEach(function (node, index) {
      let parent = node.parent === undefined ? layer : elements[node.parent];
      if (node.parent !== undefined && description.nodes[node.parent].role === "list") {
        if (node.role === "listitem")
          row = elements[index];
        else if (row && row.parentNode === parent)
          parent = row;
      }
      const element = elements[index];
      const after = last.get(parent) || null;
      const next = after ? after.nextElementSibling : parent.firstElementChild;
      if (element.parentNode !== parent || next !== element)
        parent.insertBefore(element, after ? after.nextSibling : parent.firstChild);
      last.set(parent, element);
    });
    // What follows the last element of a parent stands for nothing now.
    last.forEach(function (element) {
      while (element.nextElementSibling)
        element.nextElementSibling.remove();
    });

    const alert = description.modal ? description.nodes[0] : null;
    const alertNew = alert && !(before && before.modal);
    if (alertNew) {
      const words = description.nodes.filter(function (n) {
        return n.role === "text" && n.name !== alert.name;
      }).map(function (n) { return n.name; });
      announcer.textContent = [alert.name].concat(words).join(". ");
    } else if (!alert) {
      announcer.textContent = "";
    }

    let target = null;
    if (description.focused !== undefined)
      target = elements[description.focused];
    else if (alertNew)
      target = elements[0];
    else if (!before || before.screen !== description.screen)
      // A new screen: its title, or on a screen without one its first object.
      target = elements[description.nodes.findIndex(function (n) { return n.role === "heading"; })] ||
        elements[0];
    else if (hadFocus && !layer.contains(document.activeElement))
      // The focused element went with its object.
      target = layer.firstElementChild;
    // While the app's field takes typing the page's real input (page/keyboard.js) keeps the
    // focus: it is the field a screen reader and the phone's keyboard type into.
    const typing = document.activeElement && document.activeElement.id === "calvessa-text";
    if (target && !typing && document.activeElement !== target) {
      syncing = true;
      target.focus({ preventScroll: true });
      syncing = false;
    }
  }

  // The canvas changes size with the window: the elements follow.
  window.addEventListener("resize", function () {
    if (!shown)
      return;
    const box = Module.canvas.getBoundingClientRect();
    shown.nodes.forEach(function (node, index) { place(elements[index], node, shown, box); });
  });

  return {
    update: update,
    takeRequests: function () {
      if (requests.length === 0)
        return "";
      const taken = JSON.stringify(requests);
      requests = [];
      return taken;
    },
    // For tests and tools: the description the elements stand for.
    shown: function () { return shown; },
  };
})();
