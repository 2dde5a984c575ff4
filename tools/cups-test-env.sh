# shellcheck shell=bash
# Sourced by test.sh before the tests run: starts a private CUPS server with two PDF queues,
# so print tests never touch the machine's own printers, /etc/cups or the user's home.
#
# The queues behave like a PDF printer: a job's documents come out as one PDF file. They take
# PDF as it is (CUPS only runs pdftopdf, which applies the job's options such as copies); a
# queue with the cups-pdf driver would render every document twice through Ghostscript
# (PDF -> PostScript -> PDF, about 0.6 s per document), a cost of the test printer that would
# hide the program's own printing time.
#
# Exports on success:
#   CUPS_SERVER           the private server's unix socket
#   CUPS_SERVERROOT       its configuration folder (root's lpoptions land here, not in /etc/cups)
#   HOME, XDG_RUNTIME_DIR temporary folders (a user's lpoptions land in $HOME/.cups)
#   ZARVENTO_PDF_OUT      folder where the queues' PDF files land
# The queues are "ZarventoPDF1" (the default) and "ZarventoPDF2". An EXIT trap stops the server and
# removes the folder. When the server cannot start, a warning is printed and nothing is exported;
# the print tests then skip. With ZARVENTO_DRUCKTESTS_PFLICHT=1 (test.sh sets it) a server that
# does not start, or a missing soffice or pdftotext (the print tests need them too), is an error
# instead: sourcing returns 1, so that the suite fails rather than skip the print tests.

_zarvento_cups_warn() {
  echo "cups-test-env: WARNUNG: $* - Drucktests werden übersprungen" >&2
}

_zarvento_cups_stop() {
  if [ -n "${ZARVENTO_CUPSD_PID:-}" ]; then
    kill "$ZARVENTO_CUPSD_PID" 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      kill -0 "$ZARVENTO_CUPSD_PID" 2>/dev/null || break
      sleep 0.2
    done
    kill -9 "$ZARVENTO_CUPSD_PID" 2>/dev/null || true
    unset ZARVENTO_CUPSD_PID
  fi
  if [ -n "${ZARVENTO_CUPS_DIR:-}" ] && [ -d "$ZARVENTO_CUPS_DIR" ]; then
    rm -rf -- "$ZARVENTO_CUPS_DIR"
  fi
}

_zarvento_cups_start() {
  local cupsd lpadmin ppd gs pdfunite python dir user group sock i
  cupsd=$(command -v cupsd || { [ -x /usr/sbin/cupsd ] && echo /usr/sbin/cupsd; }) || true
  lpadmin=$(command -v lpadmin || { [ -x /usr/sbin/lpadmin ] && echo /usr/sbin/lpadmin; }) || true
  pdfunite=$(command -v pdfunite || true)
  python=$(command -v python3 || true)
  if [ -z "$cupsd" ] || [ -z "$lpadmin" ] || ! command -v lpoptions >/dev/null || ! command -v lpstat >/dev/null; then
    _zarvento_cups_warn "cupsd/lpadmin/lpoptions/lpstat nicht gefunden"
    return 0
  fi
  if [ -z "$pdfunite" ] || [ -z "$python" ]; then
    _zarvento_cups_warn "pdfunite/python3 nicht gefunden (Pakete poppler-utils, python3)"
    return 0
  fi

  dir=$(mktemp -d "${TMPDIR:-/tmp}/zarvento-cups.XXXXXX") || { _zarvento_cups_warn "kein temporärer Ordner"; return 0; }
  chmod 0755 "$dir"
  ZARVENTO_CUPS_DIR=$dir
  mkdir -p "$dir/conf/ppd" "$dir/conf/ssl" "$dir/spool/tmp" "$dir/cache" "$dir/state/certs" "$dir/log" \
           "$dir/bin/backend" "$dir/home" "$dir/runtime" "$dir/pdf"
  chmod 0700 "$dir/runtime" "$dir/home"
  chmod 0710 "$dir/spool"
  chmod 1777 "$dir/spool/tmp"
  chmod 0777 "$dir/pdf"
  sock="$dir/cups.sock"

  user=$(id -un); group=$(id -gn)
  if [ "$(id -u)" -eq 0 ]; then
    # Filters run as "lp" under a root server; the spool is given to it as the system's is.
    user=lp; group=lp
    id lp >/dev/null 2>&1 || { user=nobody; group=nogroup; }
    chgrp "$group" "$dir/spool" 2>/dev/null || true
  fi

  # The server's own programs: the system's filters and helpers, our own PDF backend.
  for sub in filter daemon cgi-bin monitor notifier driver; do
    [ -e "/usr/lib/cups/$sub" ] && ln -s "/usr/lib/cups/$sub" "$dir/bin/$sub"
  done
  # The queues' driver: PDF in, PDF out, A4.
  ppd="$dir/zarvento-pdf.ppd"
  cat >"$ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZARVPDF.PPD"
*Manufacturer: "Zarvento"
*Product: "(Zarvento Test-PDF)"
*ModelName: "Zarvento Test-PDF"
*ShortNickName: "Zarvento Test-PDF"
*NickName: "Zarvento Test-PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsManualCopies: True
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
PPD
  chmod 0644 "$ppd"

  # The backend gets a job's documents as one stream of PDF files one after the other; it
  # joins them into one PDF in $dir/pdf, named after the queue and the job number
  # (written under another name first, so a test never sees half a file).
  cat >"$dir/bin/pdf-job.py" <<'PY'
import os, re, subprocess, sys
job, out, pdfunite = sys.argv[1:4]
data = open(job, 'rb').read()
if not data.startswith(b'%PDF-'):
    sys.exit('zarvento-pdf: job is not a PDF')
parts = [p for p in re.split(rb'(?<=%%EOF)\s*(?=%PDF-)', data) if p.strip()]
tmp = out + '.tmp'
if len(parts) == 1:
    with open(tmp, 'wb') as f:
        f.write(data)
else:
    names = []
    for i, part in enumerate(parts):
        names.append('%s.%d' % (job, i))
        with open(names[-1], 'wb') as f:
            f.write(part)
    subprocess.run([pdfunite, *names, tmp], check=True)
    for name in names:
        os.remove(name)
os.chmod(tmp, 0o644)
os.rename(tmp, out)
PY
  cat >"$dir/bin/backend/zarvento-pdf" <<BACKEND
#!/bin/sh
if [ \$# -eq 0 ]; then
  echo 'file zarvento-pdf:/ "Zarvento Test-PDF" "Zarvento Test-PDF"'
  exit 0
fi
if [ \$# -lt 5 ]; then
  echo "Usage: zarvento-pdf job user title copies options [file]" >&2
  exit 1
fi
out="$dir/pdf/\${PRINTER:-queue}-\$1"
cat "\${6:--}" >"\$out.job" || exit 1
"$python" "$dir/bin/pdf-job.py" "\$out.job" "\$out.pdf" "$pdfunite" || exit 1
rm -f "\$out.job"
exit 0
BACKEND
  # Mode 0700: a root server runs the backend as root; a user's server runs it as that user.
  chmod 0700 "$dir/bin/backend/zarvento-pdf"

  cat >"$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
ServerBin $dir/bin
DataDir /usr/share/cups
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice No
User $user
Group $group
SystemGroup $(id -gn)
CONF
  cat >"$dir/conf/cupsd.conf" <<CONF
Listen $sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultPolicy zarvento
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy zarvento>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  printf 'ServerName %s\n' "$sock" >"$dir/conf/client.conf"
  chmod 0644 "$dir/conf/"*.conf

  # Only the private server's environment from here on; the machine's stays untouched.
  (
    unset CUPS_SERVER
    export CUPS_SERVERROOT="$dir/conf" CUPS_STATEDIR="$dir/state" CUPS_CACHEDIR="$dir/cache" \
           CUPS_REQUESTROOT="$dir/spool" CUPS_SERVERBIN="$dir/bin" CUPS_DATADIR=/usr/share/cups
    exec "$cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
      >>"$dir/log/cupsd.out" 2>&1 </dev/null
  ) &
  ZARVENTO_CUPSD_PID=$!
  trap '_zarvento_cups_stop' EXIT

  for i in $(seq 1 50); do
    [ -S "$sock" ] && break
    kill -0 "$ZARVENTO_CUPSD_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$sock" ]; then
    _zarvento_cups_warn "privater cupsd startet nicht ($(tail -n 3 "$dir/log/error_log" "$dir/log/cupsd.out" 2>/dev/null | tr '\n' ' '))"
    _zarvento_cups_stop
    return 0
  fi

  # The queues are made with the private environment given to lpadmin alone, so that a failure
  # leaves the caller's environment (HOME above all) as it was.
  local q
  for q in ZarventoPDF1 ZarventoPDF2; do
    if ! CUPS_SERVER="$sock" CUPS_SERVERROOT="$dir/conf" HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" \
        "$lpadmin" -p "$q" -E -v zarvento-pdf:/ -P "$ppd" >>"$dir/log/cupsd.out" 2>&1; then
      _zarvento_cups_warn "lpadmin -p $q scheitert ($(tail -n 2 "$dir/log/cupsd.out" | tr '\n' ' '))"
      _zarvento_cups_stop
      return 0
    fi
  done

  export CUPS_SERVER="$sock"
  export CUPS_SERVERROOT="$dir/conf"
  export HOME="$dir/home"
  export XDG_RUNTIME_DIR="$dir/runtime"
  export ZARVENTO_PDF_OUT="$dir/pdf"
  unset PRINTER LPDEST
  "$lpadmin" -d ZarventoPDF1 >>"$dir/log/cupsd.out" 2>&1 || true
  lpoptions -d ZarventoPDF1 >/dev/null 2>&1 || true
  echo "cups-test-env: privater CUPS-Server $CUPS_SERVER mit ZarventoPDF1 (Standard) und ZarventoPDF2" >&2
  return 0
}

_zarvento_cups_start

if [ "${ZARVENTO_DRUCKTESTS_PFLICHT:-}" = 1 ]; then
  _zarvento_cups_fehlt=()
  [ -n "${CUPS_SERVER:-}" ] && [ -n "${ZARVENTO_PDF_OUT:-}" ] || _zarvento_cups_fehlt+=("privater CUPS-Server")
  command -v soffice >/dev/null || _zarvento_cups_fehlt+=(soffice)
  command -v pdftotext >/dev/null || _zarvento_cups_fehlt+=(pdftotext)
  if [ ${#_zarvento_cups_fehlt[@]} -gt 0 ]; then
    echo "cups-test-env: FEHLER: es fehlt ${_zarvento_cups_fehlt[*]} - die Drucktests können nicht laufen" >&2
    false
  fi
fi
