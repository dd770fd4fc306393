"""Scrutel started without a command line: the file dialog and the counts."""

from scrutel_fixtures import RUN_END, copy_fixture, log_messages, passed, run_scrutel, write_map


def test_cancel_logs_nothing_and_shows_nothing(tmp_path):
    write_map(tmp_path, "m1.cxf")
    result = run_scrutel(tmp_path, steps=["files"])
    assert result.returncode == 0
    assert result.message_boxes() == []
    assert not (tmp_path / "Scrutel.log").exists()


def test_selection_is_validated_and_counted(tmp_path):
    good = write_map(tmp_path, "m1.cxf")
    index = write_map(tmp_path, "m2qu.cxf")
    faulty = copy_fixture(tmp_path, "B456_000200")
    result = run_scrutel(tmp_path, steps=[f"files {index} {good} {faulty}", "answer OK"])
    assert result.returncode == 0
    assert [line for line in result.lines if line.startswith("MessageBox(")] == [
        "MessageBox(Scrutel): 2 file CXF trattati\\n1 ok\\n1 ko"]
    log = log_messages(tmp_path / "Scrutel.log")
    assert log[:2] == passed("M1")
    assert log[-2:] == ["Validazione terminata con errore per la mappa B456_000200", RUN_END]


def test_only_index_maps_count_nothing_and_lose_the_closing_line(tmp_path):
    index = write_map(tmp_path, "aqu.cxf")
    result = run_scrutel(tmp_path, steps=[f"files {index}", "answer OK"])
    assert result.message_boxes() == ["0 file CXF trattati\\n0 ok\\n0 ko"]
    assert not (tmp_path / "Scrutel.log").exists()


def test_selection_too_long_for_the_buffer_ends_as_cancel(tmp_path):
    folder = tmp_path / ("x" * 200)
    paths = [write_map(folder, f"{'m' * 150}{i}.cxf") for i in range(70)]
    result = run_scrutel(tmp_path, steps=["files " + " ".join(str(p) for p in paths)])
    assert result.returncode == 0
    assert result.message_boxes() == []
    assert not (folder / "Scrutel.log").exists()
