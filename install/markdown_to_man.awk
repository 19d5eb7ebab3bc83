# Turns chosen sections of the Markdown documents in docs/ into a help2man include
# file, so a manual page shows the same text as the documents with no copy to keep
# in step. POSIX awk (mawk is enough).
#
# Variables, set on the command line before each document:
#   out      the include file written (one for the whole run)
#   section  the manual's section the document's text goes to ("FILE FORMAT")
#   intro    1 to take the text before the document's first "## " heading
#   keep     the "## " headings to take, separated by "|"; each becomes a subsection,
#            except when it is the only text taken (its section then stands for it)
#   see_also the text of a SEE ALSO section in the same Markdown, written at the end
#            (may be empty)
#
# Markdown handled: headings, paragraphs, "- " lists with indented continuation lines,
# tables (each row becomes a tagged paragraph), fenced and indented code, `code` and
# **strong** spans. Anything else passes through as text, escaped for roff.

function flush() {
    if (paragraph != "") {
        print ".PP" > out
        print paragraph > out
    } else if (item != "") {
        print ".IP \\(bu 2" > out
        print item > out
    }
    paragraph = ""
    item = ""
}

function closeCode() {
    if (code) {
        print ".fi" > out
        print ".RE" > out
    }
    code = 0
    pendingBlank = 0
}

function openCode() {
    flush()
    print ".PP" > out
    print ".RS 4" > out
    print ".nf" > out
    code = 1
}

# Characters outside ASCII, named as roff names them.
function special(s) {
    gsub(/×/, "\\(mu", s)
    gsub(/±/, "\\(+-", s)
    gsub(/²/, "\\(S2", s)
    gsub(/³/, "\\(S3", s)
    gsub(/⁹/, "\\[u2079]", s)
    gsub(/·/, "\\(md", s)
    gsub(/π/, "\\(*p", s)
    gsub(/−/, "\\(mi", s)
    gsub(/∞/, "\\(if", s)
    gsub(/≤/, "\\(<=", s)
    gsub(/≥/, "\\(>=", s)
    gsub(/—/, "\\(em", s)
    gsub(/–/, "\\(en", s)
    return s
}

# A line of verbatim text: backslashes and minus signs kept as typed, and a line
# that would start a roff request made plain.
function literal(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    s = special(s)
    if (s ~ /^[.']/) s = "\\&" s
    return s
}

# Running text: as literal, with `code` in bold and **strong** in bold.
function inline(s,    result, parts, n, i) {
    s = literal(s)
    gsub(/\*\*/, "\001", s)
    n = split(s, parts, "\001")
    s = parts[1]
    for (i = 2; i <= n; i++) s = s ((i % 2) ? "\\fR" : "\\fB") parts[i]
    n = split(s, parts, "`")
    result = parts[1]
    for (i = 2; i <= n; i++) result = result ((i % 2) ? "\\fR" : "\\fB") parts[i]
    return result
}

function trim(s) {
    sub(/^[ \t]+/, "", s)
    sub(/[ \t]+$/, "", s)
    return s
}

# Splits a table row into cells[1..n] (an escaped bar "\|" stays in its cell); returns n.
function rowCells(line, cells,    n, i, raw) {
    gsub(/\\\|/, "\002", line)
    sub(/^[ \t]*\|/, "", line)
    sub(/\|[ \t]*$/, "", line)
    n = split(line, raw, "|")
    for (i = 1; i <= n; i++) {
        cells[i] = trim(raw[i])
        gsub(/\002/, "|", cells[i])
    }
    return n
}

function tableRow(line,    cells, n, i, body) {
    n = rowCells(line, cells)
    if (tableRows == 0) {
        headerCount = n
        for (i = 1; i <= n; i++) header[i] = cells[i]
    } else if (line !~ /^[ \t]*\|[ \t:|-]*$/) {
        body = ""
        for (i = 2; i <= n; i++) {
            if (body != "") body = body "; "
            body = body ((headerCount > 2 && header[i] != "") ? header[i] ": " : "") cells[i]
        }
        print ".TP" > out
        print inline(cells[1]) > out
        print inline(body) > out
    }
    tableRows++
}

function openSection() {
    if (!sectionOpen) {
        print "[" section "]" > out
        sectionOpen = 1
    }
}

function isKept(name,    names, n, i) {
    n = split(keep, names, "|")
    for (i = 1; i <= n; i++)
        if (names[i] == name) return 1
    return 0
}

FNR == 1 {
    flush()
    closeCode()
    sectionOpen = 0
    taking = intro
    tableRows = 0
    keptCount = split(keep, unused, "|")
}

/^```/ {
    if (!taking) next
    if (code && !indentedCode) {
        closeCode()
        next
    }
    closeCode()
    indentedCode = 0
    openSection()
    openCode()
    next
}

code {
    if (!taking) next
    if (indentedCode) {
        if ($0 ~ /^[ \t]*$/) {
            pendingBlank = 1
            next
        }
        if ($0 !~ /^    /) {
            closeCode()
            indentedCode = 0
        } else {
            if (pendingBlank) print ".sp" > out
            pendingBlank = 0
            print literal(substr($0, 5)) > out
            next
        }
    } else {
        print literal($0) > out
        next
    }
}

/^# / { next }

/^##+ / {
    flush()
    name = $0
    sub(/^##+ +/, "", name)
    if ($0 ~ /^## /) {
        taking = isKept(name)
        if (taking) {
            openSection()
            if (intro || keptCount > 1) print ".SS " literal(name) > out
        }
    } else if (taking) {
        print ".PP" > out
        print "\\fB" literal(name) "\\fR" > out
    }
    tableRows = 0
    next
}

!taking { next }

/^[ \t]*$/ {
    flush()
    tableRows = 0
    blank = 1
    next
}

/^[ \t]*\|/ {
    flush()
    openSection()
    tableRow($0)
    blank = 0
    next
}

/^    / && paragraph == "" && item == "" {
    openSection()
    openCode()
    indentedCode = 1
    print literal(substr($0, 5)) > out
    next
}

/^[-*] / {
    flush()
    openSection()
    item = inline(trim(substr($0, 3)))
    next
}

{
    openSection()
    if (item != "") item = item "\n" inline(trim($0))
    else if (paragraph != "") paragraph = paragraph "\n" inline(trim($0))
    else paragraph = inline(trim($0))
}

END {
    flush()
    closeCode()
    if (see_also != "") {
        print "[SEE ALSO]" > out
        print inline(see_also) > out
    }
}
