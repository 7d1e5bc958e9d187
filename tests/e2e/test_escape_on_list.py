"""Esc on the open class list closes the list and nothing else, round after
round, with the main window active (openbox makes it so; without a window
manager the test gives it the focus); Esc on the main window with the list
closed still ends the program with code 0, also while the draw runs. CTest
runs the script both with and without openbox."""

import harness
from harness import a11y, controls, xinput
from qorvalin import MainWindow, class_list_file, roster_file, write_data_file

CLASSES = ["一班", "二班", "三班"]
ROUNDS = 5


def class_list(main):
    return [child for child in a11y.children(main.classes) if a11y.role(child) == "list"][0]


def open_list_by_click(main, entries):
    """A real click on the drop-down, then a wait until its entries show on screen."""
    screen = xinput.screen()

    def shown():
        places = [a11y.extents(item) for item in a11y.children(entries)]
        return a11y.showing(entries) and places and all(
            place.width > 0 and screen.contains(*place.centre) for place in places)

    controls.click(main.classes)
    harness.wait_for(shown, "the class list to open")


def escape_closes_only_the_list(program, main, round_number):
    a11y.focus_window(main.window)
    entries = class_list(main)
    chosen = a11y.text(main.classes)
    open_list_by_click(main, entries)
    xinput.key("Escape")
    # The program answers only once it has handled the key: by then a window
    # closed by the same key press no longer shows either.
    harness.wait_for(lambda: not a11y.showing(entries),
                     f"the class list to close (round {round_number})")
    assert program.running() and a11y.showing(main.window), \
        f"Esc on the open list also ended the program (round {round_number})"
    assert a11y.text(main.classes) == chosen, (round_number, a11y.text(main.classes))


def test_escape_on_the_open_list_closes_only_the_list(session):
    program = session.install("点名 工具")
    write_data_file(program.folder, "config.ini", class_list_file(CLASSES))
    program.start()
    main = MainWindow.of(program.pid)

    for round_number in range(1, ROUNDS + 1):
        escape_closes_only_the_list(program, main, round_number)

    main.close_by_escape()
    program.assert_clean_exit()


def test_escape_on_the_open_list_while_the_draw_runs(session):
    program = session.install("点名 工具 抽")
    write_data_file(program.folder, "config.ini", class_list_file(CLASSES))
    write_data_file(program.folder, "二班.ini", roster_file(3, [(1, "张三"), (2, "李四"), (3, "王五")]))
    program.start()
    main = MainWindow.of(program.pid)
    controls.choose_combo_item(main.classes, "二班")
    controls.click(main.start_button)
    a11y.wait_text(main.start_button, "停止")

    for round_number in range(1, ROUNDS + 1):
        escape_closes_only_the_list(program, main, round_number)
    assert a11y.text(main.start_button) == "停止", "the draw stopped"

    main.close_by_escape()
    program.assert_clean_exit()


if __name__ == "__main__":
    harness.main(test_escape_on_the_open_list_closes_only_the_list,
                 test_escape_on_the_open_list_while_the_draw_runs)
