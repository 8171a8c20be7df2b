"""The page's ARIA mirror checked in Chromium: on the home screen, a spots list, a spot's detail,
the search, a route's detail and a guide's detail, the browser's own accessibility tree holds
every object of the app's description with its role and name; a screen reader's focus on the
spots tile and Enter open the categories; an alert is an alertdialog, announced."""
import json
import time

# The description's roles as Chromium's accessibility tree names them.
AX_ROLES = {
    "button": "button",
    "heading": "heading",
    "image": "image",
    "list": "list",
    "listitem": "listitem",
    "textfield": "textbox",
    "alert": "alertdialog",
}


def evaluate(browser, session, expression):
    answer = browser.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                               "returnByValue": True}, session=session)
    return answer["result"].get("value")


def shown(browser, session):
    return evaluate(browser, session,
                    "Module.calvessaAccess ? Module.calvessaAccess.shown() : null")


def wait_for(browser, session, accept, timeout=20):
    """The mirror's description once `accept` takes it, or None after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        description = shown(browser, session)
        # A move may still be running, or a list settling (a tap on a moving list only stops
        # it, as a finger's does): wait for the controls to act and the screen to stand still.
        if description and accept(description) and \
                not any(n.get("disabled") for n in description["nodes"]):
            time.sleep(0.6)
            again = shown(browser, session)
            # The same objects in the same places (a blinking cursor redraws, and is not one).
            if again and again["nodes"] == description["nodes"]:
                return again
        time.sleep(0.2)
    return None


def wait_for_screen(browser, session, screen, timeout=20):
    return wait_for(browser, session, lambda d: d["screen"] == screen, timeout)


def activate(browser, session, index):
    """A screen reader's activation of element `index`: a click on it."""
    evaluate(browser, session,
             f"document.querySelector('#access [data-index=\"{index}\"]').click()")


def first_index(description, accept):
    for i, node in enumerate(description["nodes"]):
        if accept(node):
            return i
    return None


def ax_nodes(browser, session):
    tree = browser.send("Accessibility.getFullAXTree", {}, session=session)["nodes"]
    found = []
    for node in tree:
        if node.get("ignored"):
            continue
        role = node.get("role", {}).get("value", "")
        name = node.get("name", {}).get("value", "")
        found.append((role, name))
    return found


def spaced(text):
    """A text as the accessibility tree gives it: runs of white space made one blank."""
    return " ".join(text.split())


def mirror_missing(description, nodes):
    """The description's objects the accessibility tree lacks, role and name."""
    missing = []
    nodes = [(role, spaced(name)) for role, name in nodes]
    names = [name for _, name in nodes]
    for node in description["nodes"]:
        role = AX_ROLES.get(node["role"])
        name = spaced(node["name"])
        if node["role"] == "text":
            if not any(name == n for n in names):
                missing.append(f"text {name!r}")
        elif role and (role, name) not in nodes and not (name == "" and role in ("list",)):
            missing.append(f"{node['role']} {name!r}")
    return missing


def check_screen(failures, browser, session, description, label):
    if not failures.check(description is not None, f"the mirror shows {label}"):
        return
    nodes = ax_nodes(browser, session)
    missing = mirror_missing(description, nodes)
    controls = sum(1 for n in description["nodes"]
                   if n["role"] in ("button", "listitem", "textfield"))
    texts = sum(1 for n in description["nodes"] if n["role"] in ("text", "heading"))
    failures.check(not missing and controls > 0,
                   f"the accessibility tree of {label} names its {texts} texts and {controls} "
                   f"controls" + (": lacks " + ", ".join(missing[:6]) if missing else ""))


def check_access(failures, browser, session, port, lang, out):
    home = "assets.scripts.home"
    url = f"http://127.0.0.1:{port}/?lang={lang}"
    browser.send("Accessibility.enable", {}, session=session)

    def fresh_home():
        browser.send("Page.navigate", {"url": url}, session=session)
        return wait_for_screen(browser, session, home)

    description = fresh_home()
    check_screen(failures, browser, session, description, "the home screen")
    if description is None:
        return
    heading_or_first = evaluate(
        browser, session, "document.activeElement && document.activeElement.dataset ? "
        "document.activeElement.dataset.index : null")
    failures.check(heading_or_first is not None, "the page's focus is on the screen's mirror")

    # A screen reader on the spots tile, then Enter: the categories open.
    tile = first_index(description, lambda n: n["role"] == "button" and n["name"] == "SPOTS")
    if failures.check(tile is not None, "the home screen's spots tile has its element"):
        evaluate(browser, session,
                 f"document.querySelector('#access [data-index=\"{tile}\"]').focus()")
        focused = wait_for(browser, session, lambda d: d.get("focused") == tile, 10)
        failures.check(focused is not None, "focusing the tile's element moves the app's focus")
        for kind in ("keyDown", "keyUp"):
            browser.send("Input.dispatchKeyEvent",
                         {"type": kind, "key": "Enter", "code": "Enter",
                          "windowsVirtualKeyCode": 13, "nativeVirtualKeyCode": 13},
                         session=session)
        categories = wait_for_screen(browser, session, "assets.scripts.spots.home")
        failures.check(categories is not None, "Enter on the spots tile opens the categories")
    else:
        categories = None

    if categories:
        visit = first_index(categories, lambda n: n["role"] == "button")
        activate(browser, session, visit)
        spots = wait_for_screen(browser, session, "assets.scripts.spots.spots_list")
        check_screen(failures, browser, session, spots, "a spots list")
        if spots:
            with open(f"{out}/page_access_spots_list.json", "w") as f:
                json.dump(spots, f, indent=2)
            row = first_index(spots, lambda n: n["role"] == "listitem")
            activate(browser, session, row)
            detail = wait_for_screen(browser, session, "assets.scripts.spots.spot_detail")
            check_screen(failures, browser, session, detail, "a spot's detail")
            search_button = first_index(detail or spots, lambda n: n["role"] == "button" and
                                        n["name"] == "Search")
            activate(browser, session, search_button)
            search = wait_for_screen(browser, session, "assets.scripts.search.home")
            check_screen(failures, browser, session, search, "the search")
            if search:
                field = next((n for n in search["nodes"] if n["role"] == "textfield"), None)
                failures.check(field is not None, "the search's field is a textbox")
                # Tapped, the field takes typing through the page's real input: that is then
                # the one text box a screen reader finds, named as the field.
                if field:
                    activate(browser, session, search["nodes"].index(field))
                    deadline = time.monotonic() + 10
                    boxes = []
                    while time.monotonic() < deadline:
                        boxes = [(r, n) for r, n in ax_nodes(browser, session)
                                 if r in ("textbox", "searchbox")]
                        typing = evaluate(browser, session, "Module.calvessaKeyboard.wanted()")
                        if typing and len(boxes) == 1:
                            break
                        time.sleep(0.2)
                    failures.check(typing and boxes == [(boxes[0][0], field["name"])],
                                   f"while typing, the page has one text box, named as the"
                                   f" field ({boxes})")

    for tile_name, list_screen, detail_screen, label in (
            ("Where Can I", "assets.scripts.where.home", "assets.scripts.where.where_detail",
             "a route's detail"),
            ("Tourist Guides", "assets.scripts.guides.home",
             "assets.scripts.guides.guide_detail", "a guide's detail")):
        description = fresh_home()
        tile = first_index(description or {"nodes": []},
                           lambda n: n["role"] == "button" and n["name"] == tile_name)
        if not failures.check(tile is not None, f"the home screen has the {tile_name!r} tile"):
            continue
        activate(browser, session, tile)
        listed = wait_for_screen(browser, session, list_screen)
        row = first_index(listed or {"nodes": []}, lambda n: n["role"] == "listitem")
        if not failures.check(row is not None, f"the list behind {tile_name!r} has rows"):
            continue
        activate(browser, session, row)
        detail = wait_for_screen(browser, session, detail_screen)
        check_screen(failures, browser, session, detail, label)

    # The guide's phone number asks to confirm the call: an alertdialog, announced.
    call = first_index(detail or {"nodes": []},
                       lambda n: n["role"] == "button" and "+" in n["name"])
    if failures.check(call is not None, "the guide's phone number is a button"):
        activate(browser, session, call)
        alert = wait_for(browser, session, lambda d: d["modal"], 10)
        nodes = ax_nodes(browser, session) if alert else []
        announced = evaluate(browser, session,
                             "document.querySelector('[aria-live=assertive]').textContent")
        failures.check(alert is not None and any(r == "alertdialog" for r, _ in nodes) and
                       ("button", "Cancel") in nodes and bool(announced),
                       f"the call alert is an alertdialog with its buttons, announced as "
                       f"{announced!r}")
        cancel = first_index(alert or {"nodes": []},
                             lambda n: n["role"] == "button" and n["name"] == "Cancel")
        if cancel is not None:
            activate(browser, session, cancel)
            failures.check(wait_for(browser, session, lambda d: not d["modal"], 10) is not None,
                           "Cancel on the alert's element closes it")
