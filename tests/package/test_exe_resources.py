"""The built Vellora2.exe, read back as a file: its version, its manifest and its icon, and
sections that Wine can map from the file."""

import os
import re
import struct
import xml.etree.ElementTree as ET

import pytest

from vellora_formats.pe import (RT_GROUP_ICON, RT_ICON, RT_MANIFEST, RT_VERSION, by_type,
                                read_resources, read_sections, version_strings)

EXE = os.environ.get("VELLORA_EXE", "")
SOURCE = os.environ.get("VELLORA_SOURCE_DIR", "")


@pytest.fixture(scope="module")
def resources():
    if not os.path.isfile(EXE):
        pytest.fail("Vellora2.exe was not built (VELLORA_EXE=%r)" % EXE, pytrace=False)
    return read_resources(EXE)


def header_defines():
    text = open(os.path.join(SOURCE, "resources", "resource.h")).read()
    return {k: v for k, v in re.findall(r'#define (\w+) (.+)', text)}


def test_version_resource_names_the_product(resources):
    versions = by_type(resources, RT_VERSION)
    assert list(versions) == [1]
    fields, strings = version_strings(versions[1])
    defines = header_defines()
    major, minor = int(defines["VELLORA_VERSION_MAJOR"]), int(defines["VELLORA_VERSION_MINOR"])
    assert fields[0] == 0xFEEF04BD
    assert (fields[2], fields[3]) == (major << 16 | minor, 0)  # file version
    assert (fields[4], fields[5]) == (major << 16 | minor, 0)  # product version
    assert (fields[8], fields[9]) == (0x40004, 1)  # VOS_NT_WINDOWS32, VFT_APP
    expected = {
        "ProductName": defines["VELLORA_PRODUCT_NAME"].strip('"'),
        "FileDescription": defines["VELLORA_DESCRIPTION"].strip('"'),
        "FileVersion": defines["VELLORA_VERSION_TEXT"].strip('"'),
        "ProductVersion": defines["VELLORA_VERSION_TEXT"].strip('"'),
        "LegalCopyright": defines["VELLORA_COPYRIGHT"].strip('"'),
        "OriginalFilename": "Vellora2.exe",
    }
    assert {k: strings.get(k) for k in expected} == expected
    assert expected["FileVersion"] == "%d.%d" % (major, minor)


def test_one_manifest_with_the_supported_systems_and_system_dpi_awareness(resources):
    manifests = by_type(resources, RT_MANIFEST)
    assert list(manifests) == [1]  # ours, not the toolchain's default beside it
    root = ET.fromstring(manifests[1])
    ids = {e.get("Id") for e in root.iter() if e.tag.endswith("}supportedOS")}
    assert ids == {"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                   "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                   "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}
    settings = {e.tag.split("}")[1]: e.text for e in root.iter() if e.tag.split("}")[-1] in ("dpiAware", "dpiAwareness")}
    assert settings == {"dpiAware": "true", "dpiAwareness": "system"}
    levels = [e.get("level") for e in root.iter() if e.tag.endswith("}requestedExecutionLevel")]
    assert levels == ["asInvoker"]


def test_manifest_asks_for_utf8_as_the_code_page(resources):
    root = ET.fromstring(by_type(resources, RT_MANIFEST)[1])
    v3 = "{urn:schemas-microsoft-com:asm.v3}"
    pages = [e.text for e in root.iterfind(v3 + "application/" + v3 + "windowsSettings/"
                                           "{http://schemas.microsoft.com/SMI/2019/WindowsSettings}activeCodePage")]
    assert pages == ["UTF-8"]
    # Every setting sits in the element Windows reads them from.
    assert not [e for e in root.iter() if e.tag.endswith("}windowSettings")]


def test_icon_group_holds_16_32_48_and_a_png_256(resources):
    groups = by_type(resources, RT_GROUP_ICON)
    icon_id = int(header_defines()["IDI_VELLORA2"])
    assert list(groups) == [icon_id]
    group = groups[icon_id]
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    assert (reserved, kind) == (0, 1)
    icons = by_type(resources, RT_ICON)
    sizes = {}
    for i in range(count):
        w, h, _, _, planes, bits, size, image_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        image = icons[image_id]
        assert len(image) == size and (planes, bits) == (1, 32)
        sizes[w or 256] = image
    assert sorted(sizes) == [16, 32, 48, 256]
    large = sizes[256]
    assert large[:8] == b"\x89PNG\r\n\x1a\n" and large[12:16] == b"IHDR"
    width, height, depth, colour = struct.unpack_from(">IIBB", large, 16)
    assert (width, height, depth, colour) == (256, 256, 8, 6)  # RGBA
    for n in (16, 32, 48):
        # The small ones stay uncompressed bitmaps, which every system reads.
        assert struct.unpack_from("<Iii", sizes[n], 0) == (40, n, 2 * n)


def test_every_section_lies_on_whole_pages_of_the_file():
    """Wine maps an image whose sections start on page boundaries in the file; any other it
    reads into private memory, resources and all (4.9 MB of dialog pictures)."""
    section_alignment, file_alignment, sections = read_sections(EXE)
    assert (section_alignment, file_alignment) == (4096, 4096)
    loaded = []
    for section in sections:
        # Discardable (debug) or no bytes in the file.
        if section.flags & 0x02000000 or not section.raw_size:
            continue
        loaded.append(section.name)
        assert section.rva % 4096 == 0 and section.raw_at % 4096 == 0, \
            "%s at %#x in the file" % (loaded[-1], section.raw_at)
    assert ".text" in loaded and ".rsrc" in loaded
