"""Proves the e2e harness on a small probe window: every reading and driving
helper once, from a folder whose name holds a blank and Chinese. CTest runs it
with and without a window manager."""

import os
import struct
import subprocess

import harness
from harness import a11y, controls, xinput


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", header
    return struct.unpack(">II", header[16:24])


def test_reads_and_drives_every_control(session):
    program = session.install("抽取 程序", executable="qv_e2e_probe").start()
    app = a11y.application(program.pid)
    window = a11y.wait_window(app, "Probe", "filler")
    assert os.readlink(f"/proc/{program.pid}/cwd") != program.folder

    place = a11y.extents(window)
    assert xinput.geometry(a11y.x_window_of(window)) == place
    roles = [a11y.role(control) for control in a11y.by_place(window)]
    assert roles == ["label", "combo box", "text", "text", "push button"], roles
    answer, combo, line, lines, ask = a11y.by_place(window)
    ask_x, ask_y = a11y.extents(ask).centre
    assert a11y.control_at(window, ask_x - place.x, ask_y - place.y) == ask
    assert a11y.text(answer) == "等待"

    assert controls.combo_items(combo) == ["一班", "二班", "三班"]
    controls.choose_combo_item(combo, "三班")

    a11y.focus_window(window)
    controls.do_action(line, "SetFocus")
    harness.wait_for(lambda: a11y.has_state(line, "focused"), "the line to take the focus")
    xinput.type_text("Class 7")
    a11y.wait_text(line, "Class 7")
    controls.set_text(line, "一班 学号")
    a11y.wait_text(line, "一班 学号")
    left, top, _, height = a11y.extents(line)
    xinput.drag((left + 2, top + height // 2), (left + 200, top + height // 2))
    harness.wait_until_equal(lambda: a11y.selected_text(line), "一班 学号", "the dragged selection")

    controls.paste_text(lines, "1\t张三\n2\t李四")
    a11y.wait_text(lines, "1\t张三\n2\t李四")

    controls.press(ask)
    box = controls.message_box(app, "Question")
    assert (box.texts, box.buttons) == (["Proceed?"], ["Yes", "No"])
    box.press("Yes")
    box.wait_closed()
    a11y.wait_text(answer, "Yes")

    controls.click(ask)
    box = controls.message_box(app)
    a11y.focus_window(box.window)
    xinput.key("Escape")
    a11y.wait_text(answer, "No")

    shot = a11y.screenshot_window(window, os.path.join(session.tmp, "probe.png"))
    assert png_size(shot) == (place.width, place.height)
    picture = xinput.capture(place)
    assert len(set(picture.pixels(0, 0, place.width, place.height))) > 1

    a11y.focus_window(window)
    xinput.key("Escape")
    program.assert_clean_exit()


def test_finds_and_ends_a_copy_started_by_another_process(session):
    # As a restart does: a detached process starts the copy again and goes.
    program = session.install("重启 测试", executable="qv_e2e_probe").start()
    subprocess.run(["sh", "-c", '"$0" >/dev/null 2>&1 &', program.path], env=program.env,
                   check=True)
    again = program.wait_new_instance()
    copy = a11y.wait_window(a11y.application(again), "Probe")
    assert sorted(program.instances()) == sorted([program.pid, again])
    # The session adopts the detached copy, so its exit code can be read.
    a11y.focus_window(copy)
    xinput.key("Escape")
    program.assert_clean_exit(pid=again)
    program.stop()
    assert program.instances() == []


if __name__ == "__main__":
    harness.main(test_reads_and_drives_every_control,
                 test_finds_and_ends_a_copy_started_by_another_process)
