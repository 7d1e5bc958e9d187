"""Starting and ending the program: copied into a folder whose name holds a
blank and Chinese, started from another folder with arguments that the toolkit
itself would act on, ended by Esc."""

import os

import harness
from harness import a11y, controls, xinput
from qorvalin import (DATA_FOLDER, MAIN_SIZE, MainWindow, centred, class_list_file,
                      write_data_file)

# Options the toolkit would obey if it saw them: another platform (no window on
# this display), mirrored layout, another title. The program reads no command line.
TOOLKIT_OPTIONS = ["-platform", "offscreen", "-reverse", "-qwindowtitle", "别的", "参数 二"]


def start_elsewhere(session, program, folder_name):
    cwd = os.path.join(session.tmp, folder_name)
    os.makedirs(cwd)
    program.start(cwd=cwd, args=TOOLKIT_OPTIONS)
    return cwd


def test_first_start_makes_the_data_folder_beside_the_program(session):
    program = session.install("点名 工具 一")
    cwd = start_elsewhere(session, program, "别处 一")
    main = MainWindow.of(program.pid)

    place = a11y.extents(main.window)
    assert place == centred(MAIN_SIZE, xinput.screen()), place
    assert xinput.geometry(a11y.x_window_of(main.window)) == place
    assert os.path.isdir(os.path.join(program.folder, DATA_FOLDER))
    assert os.listdir(cwd) == [], os.listdir(cwd)
    assert controls.combo_items(main.classes) == []

    main.close_by_escape()
    program.assert_clean_exit()


def test_lists_the_classes_of_the_class_list_in_order(session):
    # 東 ends in the byte of "|" in GBK; it must not split its name.
    names = ["高一 3班", "東校 二班", "初二(5)班", "Class 7"]
    program = session.install("点名 工具 二")
    write_data_file(program.folder, "config.ini", class_list_file(names))
    start_elsewhere(session, program, "别处 二")
    main = MainWindow.of(program.pid)

    assert controls.combo_items(main.classes) == names
    assert a11y.text(main.classes) == "", "no class is chosen at start"

    main.close_by_escape()
    program.assert_clean_exit()


if __name__ == "__main__":
    harness.main(test_first_start_makes_the_data_folder_beside_the_program,
                 test_lists_the_classes_of_the_class_list_in_order)
