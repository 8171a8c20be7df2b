// The phone's keyboard for the app's text field. A page with only a canvas holds nothing a
// phone will raise its keyboard for, so while the app wants text a real <input>, visually
// hidden, lies over the field and keeps the focus. What the visitor does to it (keys, an
// input method's compositions, a keyboard's word suggestions, Backspace on a selection) is
// read back as the change from what the app last held, and the app is sent the same change
// as edits of its own field: the cursor to the changed part, Backspace over what went, the
// text that came, the cursor where the input has it. Enter is the field's submit.
//
// The app polls `takeEdits` each frame; `wake` is called so that a paused page runs one.
Module.calvessaKeyboard = (function () {
  // Edit keys as the app numbers them (platform::input::EditKey).
  const keys = { backspace: 0, deleteForward: 1, enter: 2, left: 3, right: 4, home: 5, end: 6 };
  let element = null;
  let wanted = false;
  let label = "Search"; // the field's own name, from the screen's description
  let held = [];      // code points the app's field holds
  let heldCaret = 0;  // the app's cursor, in code points
  let edits = [];

  function make() {
    element = document.createElement("input");
    element.id = "calvessa-text";
    element.type = "text";
    element.setAttribute("inputmode", "search");
    element.setAttribute("enterkeyhint", "search");
    element.setAttribute("autocomplete", "off");
    element.setAttribute("autocorrect", "off");
    element.setAttribute("autocapitalize", "off");
    element.setAttribute("spellcheck", "false");
    element.setAttribute("aria-label", label);
    element.tabIndex = -1;
    // Invisible but real: not display:none or zero-sized, which browsers will not focus or
    // raise a keyboard for. 16 px text keeps phone browsers from zooming in on focus.
    Object.assign(element.style, {
      position: "fixed", opacity: "0", color: "transparent", background: "transparent",
      caretColor: "transparent", border: "0", outline: "none", padding: "0", margin: "0",
      fontSize: "16px", pointerEvents: "none", zIndex: "1", left: "0", top: "0",
      width: "1px", height: "1px",
    });
    for (const kind of ["input", "keyup", "select"])
      element.addEventListener(kind, follow);
    document.addEventListener("selectionchange", function () {
      if (document.activeElement === element)
        follow();
    });
    element.addEventListener("keydown", onKeyDown);
    element.addEventListener("keypress", function (event) { event.stopPropagation(); });
    element.addEventListener("keyup", function (event) {
      if (!passesToApp(event))
        event.stopPropagation();
    });
    element.addEventListener("blur", function () {
      // The app still wants text (the visitor tapped elsewhere on the page, a tab switch):
      // the focus comes back with the next tap, as the field still shows its cursor.
      if (wanted)
        document.addEventListener("pointerdown", refocus, { once: true, capture: true });
    });
    (document.querySelector("main") || document.body).appendChild(element);
  }

  // While the input takes the typing it is the field for screen readers too: the element the
  // screen's description made for the field steps out of the accessibility tree, so that there
  // is one text box, the one that types.
  function standIn(typing) {
    for (const mirror of document.querySelectorAll("#access [role=textbox]")) {
      if (typing)
        mirror.setAttribute("aria-hidden", "true");
      else
        mirror.removeAttribute("aria-hidden");
    }
  }

  function refocus() {
    if (wanted && element)
      element.focus({ preventScroll: true });
  }

  // Back and Menu still reach the app (through SDL's window listener) while typing.
  function passesToApp(event) {
    return event.key === "Escape" || event.key === "F1";
  }

  function onKeyDown(event) {
    if (passesToApp(event))
      return;
    event.stopPropagation();
    if (event.key === "Enter" && !event.isComposing) {
      event.preventDefault();
      follow();
      push({ key: keys.enter });
    }
  }

  function push(edit) {
    edits.push(edit);
    Module.calvessaLoop.wake();
  }

  function codePoints(text) {
    return Array.from(text);
  }

  // The input as code points with its cursor (the end of a selection).
  function shown() {
    const text = element.value;
    const caret = codePoints(text.slice(0, element.selectionEnd ?? text.length)).length;
    return { points: codePoints(text), caret: caret };
  }

  function moveCaret(from, to) {
    for (let i = from; i < to; ++i)
      push({ key: keys.right });
    for (let i = from; i > to; --i)
      push({ key: keys.left });
  }

  // Sends the app the edits that turn what it holds into what the input shows.
  function follow() {
    if (!wanted || !element)
      return;
    const now = shown();
    const before = held;
    let prefix = 0;
    while (prefix < before.length && prefix < now.points.length &&
           before[prefix] === now.points[prefix])
      ++prefix;
    let suffix = 0;
    while (suffix < before.length - prefix && suffix < now.points.length - prefix &&
           before[before.length - 1 - suffix] === now.points[now.points.length - 1 - suffix])
      ++suffix;
    const removedEnd = before.length - suffix;
    if (removedEnd > prefix || now.points.length - suffix > prefix) {
      moveCaret(heldCaret, removedEnd);
      for (let i = prefix; i < removedEnd; ++i)
        push({ key: keys.backspace });
      const added = now.points.slice(prefix, now.points.length - suffix).join("");
      if (added !== "")
        push({ text: added });
      heldCaret = now.points.length - suffix;
    }
    moveCaret(heldCaret, now.caret);
    held = now.points;
    heldCaret = now.caret;
  }

  return {
    // The app's field has the focus: the input goes over it (CSS pixels) holding the field's
    // text, and takes the focus.
    want: function (left, top, width, height, text, caretBytes) {
      if (!element)
        make();
      Object.assign(element.style, {
        left: left + "px", top: top + "px", width: Math.max(1, width) + "px",
        height: Math.max(1, height) + "px",
      });
      const caret = new TextDecoder().decode(new TextEncoder().encode(text).slice(0, caretBytes));
      if (!wanted || element.value !== text) {
        element.value = text;
        held = codePoints(text);
        heldCaret = codePoints(caret).length;
        element.setSelectionRange(caret.length, caret.length);
      }
      wanted = true;
      standIn(true);
      if (document.activeElement !== element)
        element.focus({ preventScroll: true });
    },
    // The field lost the focus: the input lets go of it and the keyboard goes down.
    release: function () {
      wanted = false;
      standIn(false);
      if (element && document.activeElement === element)
        element.blur();
    },
    // The edits since the last call, as JSON: [{text} | {key}].
    takeEdits: function () {
      if (edits.length === 0)
        return "";
      const taken = JSON.stringify(edits);
      edits = [];
      return taken;
    },
    focused: function () { return !!element && document.activeElement === element; },
    wanted: function () { return wanted; },
    // The screen's description names the field (in the app's language): the input is named so.
    name: function (text) {
      label = text || label;
      if (element)
        element.setAttribute("aria-label", label);
    },
  };
})();
