"""The draw as a teacher uses it: 开始 without a class only warns; with a class
of 40 chosen the number and name run through the roster until 停止 holds them.
A class list edited by hand that names a file outside the data folder draws
nothing from there."""

import os

import harness
from harness import a11y, controls
from qorvalin import MainWindow, class_list_file, roster_file, write_data_file

CLASS = "高一 3班"
SURNAMES = "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章"
GIVEN = ["晓明", "雨桐", "子轩", "思远", "佳怡"]
ROSTER = {number: SURNAMES[number - 1] + GIVEN[number % len(GIVEN)] for number in range(1, 41)}


def read_draw_until(main, enough, what):
    """The (number, name) pairs shown while the draw runs, read until `enough`
    of them have been seen."""
    readings = []

    def done():
        readings.append(main.shown())
        return enough(readings)

    harness.wait_for(done, what)
    return readings


def test_draw_runs_until_stopped_and_holds_the_student(session):
    program = session.install("点名 工具")
    write_data_file(program.folder, "config.ini", class_list_file(["二班", CLASS]))
    write_data_file(program.folder, f"{CLASS}.ini", roster_file(40, ROSTER.items()))
    program.start()
    main = MainWindow.of(program.pid)

    controls.click(main.start_button)
    main.expect_no_class_warning()
    assert a11y.text(main.start_button) == "开始"
    assert main.shown() == ("", "")

    controls.choose_combo_item(main.classes, CLASS)
    controls.click(main.start_button)
    a11y.wait_text(main.start_button, "停止")

    readings = read_draw_until(
        main, lambda seen: len({number for number, _ in seen if number}) >= 3,
        "the number to change while the draw runs")
    # The two labels are read one after the other, so a tick may fall between.
    drawn = [reading for reading in readings if reading[0]]
    assert all(int(number) in ROSTER and name in ROSTER.values() for number, name in drawn), drawn

    controls.click(main.start_button)
    a11y.wait_text(main.start_button, "开始")
    held = main.shown()
    number, name = held
    assert name == ROSTER[int(number)], held
    harness.holds_for(lambda: main.shown() == held, f"the stopped draw showing {held}", 0.5)

    main.close_by_escape()
    program.assert_clean_exit()


def test_a_listed_name_that_climbs_out_of_the_data_folder_draws_nothing_from_there(session):
    program = session.install("点名 工具 外")
    climbing = "..\\外面\\秘密"
    write_data_file(program.folder, "config.ini", class_list_file([climbing]))
    # The file the name points at, beside the program: a full class of 40.
    os.makedirs(os.path.join(program.folder, "外面"))
    with open(os.path.join(program.folder, "外面", "秘密.ini"), "wb") as out:
        out.write(roster_file(40, ROSTER.items()))
    program.start()
    main = MainWindow.of(program.pid)

    controls.choose_combo_item(main.classes, climbing)
    controls.click(main.start_button)
    a11y.wait_text(main.start_button, "停止")

    # A class without a roster file draws 0 or 1, and no name.
    readings = read_draw_until(main, lambda seen: {"0", "1"} <= {number for number, _ in seen},
                               "the draw to show 0 and 1")
    assert all(number in ("", "0", "1") and name == "" for number, name in readings), readings

    controls.click(main.start_button)
    a11y.wait_text(main.start_button, "开始")
    number, name = main.shown()
    assert number in ("0", "1") and name == "", (number, name)

    main.close_by_escape()
    program.assert_clean_exit()


if __name__ == "__main__":
    harness.main(test_draw_runs_until_stopped_and_holds_the_student,
                 test_a_listed_name_that_climbs_out_of_the_data_folder_draws_nothing_from_there)
