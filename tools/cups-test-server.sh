#!/usr/bin/env bash
# A private CUPS server for the printer tests: one PDF queue on a local socket in a temporary
# folder, so the tests never touch (or depend on) the machine's own print system.
#
#   eval "$(bash tools/cups-test-server.sh start)"   starts it and prints the exports:
#       CUPS_SERVER        the server's socket (libcups and Qt read it)
#       VL_CUPS_TEST_DIR   the server's folder (config, logs, spool)
#       VL_CUPS_PDF_DIR    where the queue writes its PDF files (only when that could be arranged)
#   bash tools/cups-test-server.sh stop              stops the server named by VL_CUPS_TEST_DIR
#                                                    and removes its folder
#
# The queue "VellPDF" uses the cups-pdf backend with its PPD, plus two named input slots, so
# the tests see the driver's paper list and bins the way a real office printer reports them.
# "start" prints nothing and fails when cupsd or cups-pdf is missing; the tests then skip.
set -euo pipefail

queue=VellPDF
ppd_source=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

start() {
    command -v cupsd >/dev/null || { echo "cupsd is not installed" >&2; return 1; }
    command -v lpadmin >/dev/null || { echo "lpadmin is not installed" >&2; return 1; }
    [ -x /usr/lib/cups/backend/cups-pdf ] || { echo "the cups-pdf backend is not installed" >&2; return 1; }
    [ -r "$ppd_source" ] || { echo "$ppd_source is missing" >&2; return 1; }

    local dir
    dir=$(mktemp -d /tmp/vl-cups.XXXXXX)
    chmod 755 "$dir"
    mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/run" "$dir/log" "$dir/pdf" "$dir/pdf-spool"
    chmod 1777 "$dir/pdf" "$dir/pdf-spool"
    local socket=$dir/run/cups.sock

    cat >"$dir/etc/cupsd.conf" <<EOF
Listen $socket
Browsing No
WebInterface No
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/run
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
Sandboxing Relaxed
EOF
    # cups-pdf reads its settings from the server root the backend is run for.
    cat >"$dir/etc/cups-pdf.conf" <<EOF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/pdf-spool
Log $dir/log
Grp root
EOF
    {
        cat "$ppd_source"
        cat <<'EOF'
*OpenUI *InputSlot/Media Source: PickOne
*OrderDependency: 20 AnySetup *InputSlot
*DefaultInputSlot: Upper
*InputSlot Upper/Upper Tray: ""
*InputSlot Manual/Manual Feed: ""
*CloseUI: *InputSlot
EOF
    } >"$dir/etc/queue.ppd"

    # cups-pdf reads only /etc/cups/cups-pdf.conf; a private mount namespace lets this server's
    # backend see our settings there while the machine's file stays untouched. Without that
    # (no permission to unshare) the queue still lists, but no PDF folder is exported.
    local cupsd=(/usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf")
    local pdf_dir_ok=0
    if [ -e /etc/cups/cups-pdf.conf ] && unshare -m true 2>/dev/null; then
        unshare -m --propagation private sh -c \
            'mount --bind "$1" /etc/cups/cups-pdf.conf && shift && exec "$@"' \
            sh "$dir/etc/cups-pdf.conf" "${cupsd[@]}" >"$dir/log/cupsd.out" 2>&1 &
        pdf_dir_ok=1
    else
        "${cupsd[@]}" >"$dir/log/cupsd.out" 2>&1 &
    fi
    echo $! >"$dir/cupsd.pid"

    local tries=0
    until [ -S "$socket" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
            echo "cupsd did not start; see $dir/log" >&2
            return 1
        fi
        sleep 0.1
    done

    lpadmin -h "$socket" -p "$queue" -E -v "cups-pdf:/" -P "$dir/etc/queue.ppd" >&2
    lpadmin -h "$socket" -d "$queue" >&2
    # The cairo converter keeps text as text in the PDF (the default one turns CJK glyphs into
    # bitmaps), so the printing tests can read the printed words back.
    lpadmin -h "$socket" -p "$queue" -o pdftops-renderer-default=pdftocairo >&2

    echo "export CUPS_SERVER=$socket"
    echo "export VL_CUPS_TEST_DIR=$dir"
    if [ $pdf_dir_ok = 1 ]; then echo "export VL_CUPS_PDF_DIR=$dir/pdf"; fi
}

stop() {
    local dir=${VL_CUPS_TEST_DIR:-}
    [ -n "$dir" ] && [ -f "$dir/cupsd.pid" ] || return 0
    case "$dir" in /tmp/vl-cups.*) ;; *) echo "refusing to remove $dir" >&2; return 1 ;; esac
    local pid
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -rf "$dir"
}

case "${1:-}" in
start) start ;;
stop) stop ;;
*) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
