"""Scrutel started with a command line: the batch driver, no window."""

from scrutel_fixtures import RUN_END, copy_fixture, log_messages, passed, run_scrutel, write_map


def test_names_expanded_by_the_shell_and_a_pattern_share_one_log(tmp_path):
    maps = tmp_path / "mappe"
    first = write_map(maps, "m1.cxf")
    second = write_map(maps, "M2.CXF")
    write_map(tmp_path / "other", "m3.cxf")
    result = run_scrutel(tmp_path, [str(second), str(first), str(tmp_path / "other" / "*.CXF")])
    assert result.returncode == 0
    assert result.stdout == b""
    assert result.message_boxes() == []
    assert log_messages(maps / "Scrutel.log") == passed("M2") + passed("M1") + passed("M3") + [RUN_END]
    assert not (tmp_path / "other" / "Scrutel.log").exists()


def test_second_run_appends_and_faults_do_not_change_the_exit_code(tmp_path):
    sheet = copy_fixture(tmp_path, "B456_000200")
    assert run_scrutel(tmp_path, [str(tmp_path / "*.cxf")]).returncode == 0
    first = log_messages(tmp_path / "Scrutel.log")
    assert first[-2:] == ["Validazione terminata con errore per la mappa B456_000200", RUN_END]
    assert run_scrutel(tmp_path, [str(sheet)]).returncode == 0
    assert log_messages(tmp_path / "Scrutel.log") == first + first


def test_pattern_matching_nothing_writes_no_log(tmp_path):
    write_map(tmp_path, "m1.txt")
    result = run_scrutel(tmp_path, [str(tmp_path / "*.cxf")])
    assert result.returncode == 0
    assert not (tmp_path / "Scrutel.log").exists()


def test_windows_pattern_resolves_in_the_prefix_without_a_display(tmp_path):
    folder = tmp_path / "drive_c" / "Mappe"
    write_map(folder, "a123_000100.cxf")
    result = run_scrutel(tmp_path, ["C:\\MAPPE\\*.CXF"],
                         env={"QT_QPA_PLATFORM": "", "DISPLAY": "", "WAYLAND_DISPLAY": ""})
    assert result.returncode == 0, result.stderr
    assert log_messages(folder / "Scrutel.log") == passed("A123_000100") + [RUN_END]
