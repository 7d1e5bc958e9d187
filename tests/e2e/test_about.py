"""The about window: a press on 作者信息 opens it over a main window that takes
no clicks meanwhile; its button opens the contact link of the build (through
the xdg-open first on the program's PATH, here one that records its call), or
nothing when the build has no link; Esc closes it."""

import os

import harness
from harness import a11y, controls, xinput
from qorvalin import ABOUT_TITLE, MainWindow, centred

FAKE_OPENER = """#!/bin/sh
# Records each call as one line, every argument in brackets, in one write.
printf '%s\\n' "$(printf '[%s]' "$@")" >> "{record}"
"""


def fake_opener_folder(session):
    """A folder holding an xdg-open that records its calls; returns it and the record's path."""
    folder = os.path.join(session.tmp, "fake opener")
    os.makedirs(folder)
    record = os.path.join(session.tmp, "opened.txt")
    opener = os.path.join(folder, "xdg-open")
    with open(opener, "w", encoding="utf-8") as script:
        script.write(FAKE_OPENER.format(record=record))
    os.chmod(opener, 0o755)
    return folder, record


def expected_details(settings):
    """The three lines of author details the build's settings give, or nothing."""
    name, number, email = (settings.get(key, "") for key in ("author_name", "author_qq",
                                                               "author_email"))
    if not (name or number or email):
        return ""
    return f"作者：{name}\nQQ：{number}\n邮箱：{email}"


def read_lines(path):
    try:
        with open(path, encoding="utf-8") as record:
            return record.read().splitlines()
    except FileNotFoundError:
        return []


def test_about_window_opens_on_a_press_and_offers_the_contact_link(session):
    link = session.settings.get("contact_link", "")
    opener_folder, record = fake_opener_folder(session)
    program = session.install("点名 工具")
    program.start(extra_env={"PATH": f"{opener_folder}:{os.environ['PATH']}"})
    main = MainWindow.of(program.pid)

    # The window opens on the press itself, before the button goes up.
    xinput.mouse_down(*a11y.extents(main.author_link).centre)
    about = a11y.wait_window(main.app, ABOUT_TITLE)
    xinput.mouse_up()
    assert a11y.extents(about) == centred((298, 131), xinput.screen()), a11y.extents(about)
    details = a11y.by_place(about, "label")[0]
    assert a11y.text(details) == expected_details(session.settings), a11y.text(details)

    contact = a11y.find(about, "push button")
    controls.click(contact)
    controls.click(contact)
    if link:
        harness.wait_until_equal(lambda: read_lines(record), [f"[{link}]"] * 2,
                                 "the contact link to be opened once per click")

    # A click on the blocked main window does nothing: with no class chosen it
    # would warn, and the warning would keep Esc from the about window.
    controls.click(main.start_button)
    a11y.focus_window(about)
    xinput.key("Escape")
    a11y.wait_window_gone(about)
    assert [a11y.name(window) for window in a11y.top_levels(main.app)] == ["Qorvalin"]

    controls.click(main.start_button)
    main.expect_no_class_warning()
    main.close_by_escape()
    program.assert_clean_exit()
    if not link:
        assert read_lines(record) == [], "the button opened something without a link"


if __name__ == "__main__":
    harness.main(test_about_window_opens_on_a_press_and_offers_the_contact_link)
