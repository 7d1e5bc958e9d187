"""Adding a class in the set-up window, typed and pasted as a person does, and
the restart that follows: answered Yes, answered No, with the program renamed
since its start, with a restart script that cannot be written, and with a
program whose name would break out of the script's quotes."""

import os

import harness
from harness import a11y, controls, xinput
from qorvalin import (SETUP_TITLE, MainWindow, centred, class_list_file, read_data_file,
                      roster_file, write_data_file)

FOLDER = "点名 工具"
OLD_CLASS = "一班"
NEW_CLASS = "高二 5班"
CLASS_SIZE = "2"
PASTED_ROWS = "1\t张三\n2\t李四"
ROSTER = {"1": "张三", "2": "李四"}
QUESTION = "设置成功，需要重启程序才能看到效果，是否重启？"


def start_with_one_class(session):
    program = session.install(FOLDER)
    write_data_file(program.folder, "config.ini", class_list_file([OLD_CLASS]))
    program.start()
    return program, MainWindow.of(program.pid)


def open_setup(main):
    controls.click(main.settings_button)
    setup = a11y.wait_window(main.app, SETUP_TITLE)
    assert a11y.extents(setup) == centred((209, 389), xinput.screen()), a11y.extents(setup)
    return setup


def fill_in(setup):
    """Pastes the class name into the box that has the focus when the window
    opens, tabs on to type the size and to paste the spreadsheet rows."""
    name_box, size_box, roster_box = a11y.by_place(setup, "text")
    xinput.set_clipboard(NEW_CLASS)
    a11y.focus_window(setup)
    xinput.key("ctrl+v")
    a11y.wait_text(name_box, NEW_CLASS)
    xinput.key("Tab")
    xinput.type_text(CLASS_SIZE)
    a11y.wait_text(size_box, CLASS_SIZE)
    xinput.set_clipboard(PASTED_ROWS)
    xinput.key("Tab", "ctrl+v")
    a11y.wait_text(roster_box, PASTED_ROWS)
    return name_box


def save(main, setup):
    """Presses 确认 and reads the restart question."""
    controls.click(a11y.find(setup, "push button", "确认"))
    box = controls.message_box(main.app, "设置成功")
    assert (box.text, box.buttons) == (QUESTION, ["是(Y)", "否(N)"]), (box.text, box.buttons)
    return box


def assert_class_saved(folder, times=1):
    assert read_data_file(folder, "config.ini") == \
        class_list_file([OLD_CLASS] + [NEW_CLASS] * times)
    assert read_data_file(folder, f"{NEW_CLASS}.ini") == roster_file(CLASS_SIZE, ROSTER.items())


def test_yes_restarts_the_program_with_the_new_class(session):
    program, main = start_with_one_class(session)
    setup = open_setup(main)
    # While the set-up window is open, a click on 开始 reaches nothing: else,
    # with no class chosen, it would warn before the paste below arrives.
    controls.click(main.start_button)
    fill_in(setup)
    assert not [window for window in a11y.top_levels(main.app) if a11y.role(window) == "alert"]

    save(main, setup).click("是(Y)")
    program.assert_clean_exit()
    again = program.wait_new_instance()
    restarted = MainWindow.of(again)
    assert controls.combo_items(restarted.classes) == [OLD_CLASS, NEW_CLASS]
    harness.wait_for(lambda: not os.path.exists(os.path.join(program.folder, "Restart.bat")),
                     "the restart script to delete itself")
    assert_class_saved(program.folder)

    # The new class draws from the pasted rows.
    controls.choose_combo_item(restarted.classes, NEW_CLASS)
    controls.click(restarted.start_button)
    harness.wait_for(lambda: restarted.shown()[1] in ROSTER.values(), "a pasted name to show")
    controls.click(restarted.start_button)
    a11y.wait_text(restarted.start_button, "开始")
    number, name = restarted.shown()
    assert ROSTER[number] == name, (number, name)

    restarted.close_by_escape()
    program.assert_clean_exit(pid=again)


def test_no_keeps_the_class_for_the_next_start(session):
    program, main = start_with_one_class(session)
    setup = open_setup(main)
    fill_in(setup)

    save(main, setup).click("否(N)")
    note = controls.message_box(main.app, "取消重启")
    assert note.text == "您取消了重启操作，如需要看到效果，请手动重启！", note.text
    note.click("确定")
    a11y.wait_window_gone(setup)
    assert_class_saved(program.folder)
    assert controls.combo_items(main.classes) == [OLD_CLASS]

    # The main window takes clicks again.
    controls.click(main.start_button)
    main.expect_no_class_warning()
    main.close_by_escape()
    program.assert_clean_exit()
    assert program.instances() == []


def test_renamed_program_stays_with_its_set_up_window(session):
    program, main = start_with_one_class(session)
    os.rename(program.path, program.path + " 旧")
    setup = open_setup(main)
    name_box = fill_in(setup)

    answered = save(main, setup)
    answered.click("是(Y)")
    answered.wait_closed()
    # The window stays open with its contents: saving again asks again.
    question = save(main, setup)
    assert program.running() and a11y.text(name_box) == NEW_CLASS
    question.click("否(N)")
    controls.message_box(main.app, "取消重启").click("确定")
    a11y.wait_window_gone(setup)

    assert_class_saved(program.folder, times=2)
    assert not os.path.exists(os.path.join(program.folder, "Restart.bat"))
    main.close_by_escape()
    program.assert_clean_exit()


def answer_restart_refused(main):
    box = controls.message_box(main.app, "无法重启")
    assert box.text == "班级已保存，但程序无法自动重启，请手动重新启动程序！", box.text
    box.click("确定")
    box.wait_closed()


def assert_saved_and_still_running(program, main, setup, name_box):
    """After a refused restart the class is saved and this one copy runs on
    with the set-up window as it was; then it closes cleanly."""
    assert program.running() and a11y.text(name_box) == NEW_CLASS
    assert program.instances() == [program.pid]
    assert_class_saved(program.folder)

    a11y.focus_window(setup)
    xinput.key("Escape")
    a11y.wait_window_gone(setup)
    main.close_by_escape()
    program.assert_clean_exit()


def test_restart_script_that_cannot_be_written_is_reported(session):
    program = session.install(FOLDER)
    os.mkdir(os.path.join(program.folder, "Restart.bat"))
    write_data_file(program.folder, "config.ini", class_list_file([OLD_CLASS]))
    program.start()
    main = MainWindow.of(program.pid)
    setup = open_setup(main)
    name_box = fill_in(setup)

    save(main, setup).click("是(Y)")
    answer_restart_refused(main)
    assert_saved_and_still_running(program, main, setup, name_box)


def restart_refused_for_name(session, name):
    """Installed under a name that no Windows file has, the program saves the
    class but refuses the restart: nothing the name spells out runs."""
    program = session.install(FOLDER, installed_as=name)
    write_data_file(program.folder, "config.ini", class_list_file([OLD_CLASS]))
    keep = os.path.join(program.folder, "keep.txt")
    with open(keep, "wb") as out:
        out.write(b"x")
    program.start()
    main = MainWindow.of(program.pid)
    setup = open_setup(main)
    name_box = fill_in(setup)

    save(main, setup).click("是(Y)")
    answer_restart_refused(main)
    # A script would have waited a second before its start line ran.
    pwned = [os.path.join(folder, "PWNED") for folder in (program.folder, session.tmp)]
    harness.holds_for(lambda: os.path.exists(keep) and not any(map(os.path.exists, pwned)),
                      "keep.txt kept and no PWNED", 3)
    assert not os.path.exists(os.path.join(program.folder, "Restart.bat"))
    assert_saved_and_still_running(program, main, setup, name_box)


def test_program_named_with_quotes_is_not_restarted(session):
    restart_refused_for_name(session, 'sh" -c "touch PWNED')


def test_program_named_with_a_line_break_is_not_restarted(session):
    restart_refused_for_name(session, "qv\r\ndel keep.txt")


if __name__ == "__main__":
    harness.main(test_yes_restarts_the_program_with_the_new_class,
                 test_no_keeps_the_class_for_the_next_start,
                 test_renamed_program_stays_with_its_set_up_window,
                 test_restart_script_that_cannot_be_written_is_reported,
                 test_program_named_with_quotes_is_not_restarted,
                 test_program_named_with_a_line_break_is_not_restarted)
