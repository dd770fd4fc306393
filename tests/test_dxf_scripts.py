"""The two script buttons: AutoCAD scripts for the drawings of ToConvert,
then the list of input sheets again."""

from parcelio_run import SOURCE, make_prefix, product_dir, run_program

WRITTEN = "\\nCreazione dello SCRIPT riuscita !!!"
NO_DRAWING = "\\nNon esistono file DXF nella cartella ToConvert !!!"
FOLDER = "c:\\Parcelio\\ToConvert\\"


def lines(path):
    data = path.read_bytes()
    assert data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b"")
    return data.decode().split("\r\n")[:-1]


def test_scripts_for_the_converted_samples(tmp_path):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    (product_dir(prefix) / "ToConvert" / "PLAN.DXF").write_bytes(b"")
    titles = sorted([p.stem for p in (SOURCE / "data" / "samples").glob("*.cxf")] + ["PLAN"], key=str.lower)

    run = run_program("quarvex", prefix, ["click 1002", "answer OK", "click 1014", "answer OK",
                                          "click 1015", "answer OK", "dump 1004"])

    assert run.returncode == 0, run.stderr
    assert run.message_boxes()[1:] == [WRITTEN, WRITTEN]
    assert lines(product_dir(prefix) / "CXFtoDWG.scr") == [
        line for title in titles for line in
        ["_OPEN", f"{FOLDER}{title}.dxf", "_ZOOM", "_E", "_SAVEAS", "_R14", f"{FOLDER}{title}.dwg", "_CLOSE"]]
    assert lines(product_dir(prefix) / "DWGtoXREF.scr") == [
        line for title in titles for line in ["_XREF", "_A", f"{FOLDER}{title}.dwg", "0,0,0", "1", "1", "0"]]
    assert run.dumped(1004) == sorted(p.name for p in (SOURCE / "data" / "samples").glob("*.cxf"))


def test_no_drawing_empties_the_script_and_lists_the_input_files_anew(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    script = product_dir(prefix) / "CXFtoDWG.scr"
    script.write_bytes(b"_OPEN\r\nold\r\n")
    (product_dir(prefix) / "FromConvert" / "A123_0099A0.cxf").write_bytes(b"")

    run = run_program("quarvex", prefix, ["dump 1004", "click 1014", "answer OK", "dump 1004"])

    assert run.message_boxes() == [NO_DRAWING]
    assert script.read_bytes() == b""
    assert run.dumped(1004) == ["A123_0099A0.cxf", "A123_0099A0.cxf"]
