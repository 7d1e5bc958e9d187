"""The program's message boxes as a Chinese Windows shows them: "确定", "是(Y)"
and "否(N)" with their access keys, Enter on the default button, Esc as OK on
an OK box and as nothing on a Yes/No box, and a title bar with only a close
button, or none on a Yes/No box (asked of the window manager in the Motif
hints, the X11 way of saying which buttons a frame has)."""

import os

import harness
from harness import a11y, controls, xinput
from qorvalin import SETUP_TITLE, MainWindow, class_list_file, write_data_file

# _MOTIF_WM_HINTS: which fields hold, the functions, the decorations.
HAS_FUNCTIONS, HAS_DECORATIONS = 0x1, 0x2
FUNCTION_MINIMIZE, FUNCTION_MAXIMIZE, FUNCTION_CLOSE = 0x8, 0x10, 0x20
DECORATION_MINIMIZE, DECORATION_MAXIMIZE = 0x20, 0x40


def buttons_with_keys(box):
    """(caption, access key) of each button of the box, as accessibility gives them."""
    shown = []
    for button in a11y.find_all(box.window, "push button"):
        action = button.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        shown.append((a11y.name(button), action.getKeyBinding(names.index("Press"))))
    return shown


def title_bar(box):
    """(can close, can minimise, can maximise) as the box asks the window manager."""
    window = a11y.x_window_of(box.window)
    line = xinput.run("xprop", "-id", str(window), "_MOTIF_WM_HINTS")
    flags, functions, decorations = (int(value, 0) for value in
                                     line.partition("=")[2].split(",")[:3])
    assert flags & HAS_FUNCTIONS, line
    if not flags & HAS_DECORATIONS:
        decorations = 0
    return (bool(functions & FUNCTION_CLOSE),
            bool(functions & FUNCTION_MINIMIZE or decorations & DECORATION_MINIMIZE),
            bool(functions & FUNCTION_MAXIMIZE or decorations & DECORATION_MAXIMIZE))


def answer_with(box, key):
    """Presses a key (xdotool's name) on the box and waits until it has closed."""
    a11y.focus_window(box.window)
    xinput.key(key)
    box.wait_closed()


def no_box_shows(app):
    return not [window for window in a11y.top_levels(app) if a11y.role(window) == "alert"]


def test_ok_box_answers_enter_and_escape(session):
    program = session.install("点名 工具").start()
    main = MainWindow.of(program.pid)
    for key in ("Return", "Escape"):
        controls.click(main.start_button)
        box = controls.message_box(main.app, "未选择班级")
        assert buttons_with_keys(box) == [("确定", "")], buttons_with_keys(box)
        assert title_bar(box) == (True, False, False), title_bar(box)
        answer_with(box, key)
        assert a11y.name(main.start_button) == "开始"
    main.close_by_escape()
    program.assert_clean_exit()


def open_and_fill_setup(main):
    controls.click(main.settings_button)
    setup = a11y.wait_window(main.app, SETUP_TITLE)
    name_box, size_box, roster_box = a11y.by_place(setup, "text")
    controls.set_text(name_box, "二班")
    controls.set_text(size_box, "1")
    controls.set_text(roster_box, "1\t张三")
    a11y.wait_text(roster_box, "1\t张三")
    return setup


def ask(main, setup):
    """Presses 确认 and gives the restart question."""
    controls.click(a11y.find(setup, "push button", "确认"))
    return controls.message_box(main.app, "设置成功")


def test_restart_question_answers_its_access_keys_and_enter_only(session):
    program = session.install("点名 工具")
    write_data_file(program.folder, "config.ini", class_list_file(["一班"]))
    program.start()
    main = MainWindow.of(program.pid)
    # Renamed, the program cannot restart itself: Yes leaves the set-up window open.
    os.rename(program.path, program.path + " 旧")
    setup = open_and_fill_setup(main)

    question = ask(main, setup)
    assert buttons_with_keys(question) == [("是(Y)", "Alt+Y"), ("否(N)", "Alt+N")], \
        buttons_with_keys(question)
    assert title_bar(question) == (False, False, False), title_bar(question)
    a11y.focus_window(question.window)
    xinput.key("Escape")
    harness.holds_for(lambda: a11y.showing(question.window), "the question to stay open", 1.0)

    for yes in ("y", "alt+y", "Return"):
        answer_with(ask(main, setup), yes)
        harness.holds_for(lambda: no_box_shows(main.app), f"no note after {yes}", 0.5)
        assert a11y.showing(setup), f"the set-up window closed after {yes}"

    for no, dismiss in (("n", "Return"), ("alt+n", "Escape")):
        if not a11y.showing(setup):
            setup = open_and_fill_setup(main)
        answer_with(ask(main, setup), no)
        note = controls.message_box(main.app, "取消重启")
        assert buttons_with_keys(note) == [("确定", "")], buttons_with_keys(note)
        assert title_bar(note) == (True, False, False), title_bar(note)
        answer_with(note, dismiss)
        a11y.wait_window_gone(setup)

    main.close_by_escape()
    program.assert_clean_exit()


if __name__ == "__main__":
    harness.main(test_ok_box_answers_enter_and_escape,
                 test_restart_question_answers_its_access_keys_and_enter_only)
