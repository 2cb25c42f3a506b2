{ Prints the expected results of the runtime library's number routines as a tab-separated
  table that tests/platform/number_format_test.cpp compares with rtl::FormatFloat and friends.
  Regenerate (Free Pascal 3.2.2; never needed by the build):
    cd tools/fpc && fpc -O1 -FE/tmp number_cases.pas && /tmp/number_cases > ../../tests/platform/fixtures/number_cases.tsv
  Columns: routine, settings ("en" or "de"), arguments, value text, value as IEEE bits, result.
  A result that raised prints "!" followed by the exception class name. }
program number_cases;

{$mode delphi}{$H+}

uses
  SysUtils, Math;

const
  Values: array[0..33] of Double = (
    0, 1, -1, 0.5, -0.5, 1.5, 2.5, 0.125, 0.005, 0.015, 2.675, 12.345, -12.345, 1234.5678,
    -1234.5678, 999.995, 0.1, 0.0001, 0.00001, 0.000012346, 123456789, 1234567890123,
    123456789012345, 1234567890123456, 1e17, 1.5e20, -2.5e-7, 3.14159265358979, 1/3, 2/3,
    100, 1000000, 0.999, 99.5);

  Formats: array[0..27] of string = (
    '0', '0.00', '#.##', '#,##0.00', '#,##0', '0.000', '#', '##0.###', '000.0', '0.0#', '.00',
    '#,##0.00;(#,##0.00)', '0.00;-0.00;"zero"', '0;;zero', '0.00E+00', '0.###E-0', '##0.0e+000',
    '00.00E+00', '"$"#,##0.00', '0.0 "kg"', '''pre''0''post''', '#,##0.00 "%"', '0%', '0-0', '#;#',
    '', '0.000000000000', '#,###.####');

var
  En, De: TFormatSettings;

function Bits(const V: Double): string;
begin
  Result := IntToHex(PInt64(@V)^, 16);
end;

function ValueText(const V: Double): string;
begin
  Result := FloatToStr(V, En);
end;

procedure Row(const Routine, Settings, Args, VText, VBits, Res: string);
begin
  Write(Routine, #9, Settings, #9, Args, #9, VText, #9, VBits, #9, Res, #10);
end;


procedure StrToIntRow(const Text: string);
var
  S: string;
begin
  try
    S := IntToStr(StrToInt(Text));
  except
    on E: Exception do S := '!' + E.ClassName;
  end;
  Row('StrToInt', 'en', '', Text, '', S);
end;

{ Each seed written the ways a template or a setting may hold it: signs, blanks, leading
  zeros, the three hex prefixes, and with a stray character that makes it no number. }
procedure ExtraStrToIntRows;
const
  Seeds: array[0..13] of Int64 = (0, 1, 9, 10, 42, 255, 256, 4095, 65535, 65536, 1000000,
    214748364, 2147483647, 4294967295);
var
  I: Integer;
  V: Int64;
  D, H: string;
begin
  for I := Low(Seeds) to High(Seeds) do
  begin
    V := Seeds[I];
    D := IntToStr(V);
    H := IntToHex(V, 1);
    StrToIntRow(D);
    StrToIntRow('-' + D);
    StrToIntRow('+' + D);
    StrToIntRow('  ' + D);
    StrToIntRow(' -' + D);
    StrToIntRow('000' + D);
    StrToIntRow(D + '0');
    StrToIntRow('-' + D + '0');
    StrToIntRow('$' + H);
    StrToIntRow('$' + LowerCase(H));
    StrToIntRow('-$' + H);
    StrToIntRow('0x' + H);
    StrToIntRow('0X' + H);
    StrToIntRow('x' + H);
    StrToIntRow('$00' + H);
    StrToIntRow(D + '.');
    StrToIntRow(D + ' ');
    StrToIntRow(D + 'a');
    StrToIntRow('- ' + D);
    StrToIntRow('$ ' + H);
    StrToIntRow('$' + H + 'G');
  end;
  StrToIntRow('2147483646');
  StrToIntRow('-2147483647');
  StrToIntRow('-2147483649');
  StrToIntRow('$7FFFFFFF');
  StrToIntRow('$80000000');
  StrToIntRow('-$80000000');
  StrToIntRow('$0000000000000001');
  StrToIntRow('+-1');
  StrToIntRow('--1');
  StrToIntRow('0x');
  StrToIntRow('1,000');
end;

{ Mantissas across the exponents where the general format turns from fixed to scientific
  on both sides, and where 15 significant digits cut the value. }
procedure ExtraFloatToStrRows;
const
  Mantissas: array[0..6] of Double = (1, 1.5, 2.5, 1.23456789012345, 9.87654321, 3.14159265358979,
    9.99999999999999);
var
  I, E: Integer;
  V: Double;
begin
  for I := Low(Mantissas) to High(Mantissas) do
    for E := -9 to 19 do
    begin
      V := Mantissas[I] * IntPower(10, E);
      Row('FloatToStr', 'en', '', ValueText(V), Bits(V), FloatToStr(V, En));
      Row('FloatToStr', 'de', '', ValueText(-V), Bits(-V), FloatToStr(-V, De));
    end;
end;

var
  I, J, P, D: Integer;
  F: TFloatFormat;
  S: string;
  N: Integer;
const
  FormatNames: array[TFloatFormat] of string = ('General', 'Exponent', 'Fixed', 'Number', 'Currency');
  IntTexts: array[0..24] of string = (
    '0', '12', '-12', '+12', ' 12', '12 ', '$1F', '$ff', '-$10', '0x1A', '$FFFFFFFF', '2147483647',
    '-2147483648', '2147483648', '', '-', '1.5', 'abc', '1e3', '$', '0012', '99999999999', '$100000000',
    ' -7', 'x1F');
  FloatTexts: array[0..15] of string = (
    '1.5', ' 1.5 ', '-0.25', '1e3', '1.5E-3', '.5', '5.', '', 'abc', '1,5', '1.5.2', '+7', '12abc',
    '1e', '  ', '1 5');
  RoundValues: array[0..15] of Double = (
    0.5, 1.5, 2.5, 3.5, -0.5, -1.5, -2.5, 2.4999, 2.5001, -3.5, 1e10 + 0.5, 0.49999999999999994,
    7, -7, 1234567.5, 4.5);
  RoundEdges: array[0..9] of Double = (0.49999999999999994, 0.5000000000000001, 1.4999999999999998,
    2.5000000000000004, 1e15 + 0.5, 2147483647.5, 2147483648.5, 4503599627370495.5, 1e18, 123.456);
begin
  En := DefaultFormatSettings;
  En.DecimalSeparator := '.';
  En.ThousandSeparator := ',';
  En.CurrencyString := '$';
  En.CurrencyFormat := 0;
  En.NegCurrFormat := 0;
  En.CurrencyDecimals := 2;
  { The fixed settings are the defaults too, and lines end in CR LF, as on the C++ side. }
  DefaultFormatSettings := En;
  DefaultTextLineBreakStyle := tlbsCRLF;
  De := En;
  De.DecimalSeparator := ',';
  De.ThousandSeparator := '.';
  De.CurrencyString := 'EUR';
  De.CurrencyFormat := 3;
  De.NegCurrFormat := 8;

  for I := Low(Formats) to High(Formats) do
    for J := Low(Values) to High(Values) do
      Row('FormatFloat', 'en', Formats[I], ValueText(Values[J]), Bits(Values[J]),
        FormatFloat(Formats[I], Values[J], En));
  for I := 0 to 5 do
    for J := Low(Values) to High(Values) do
      Row('FormatFloat', 'de', Formats[I], ValueText(Values[J]), Bits(Values[J]),
        FormatFloat(Formats[I], Values[J], De));

  for F := Low(TFloatFormat) to High(TFloatFormat) do
    for P := 0 to 2 do
      for J := Low(Values) to High(Values) do
      begin
        case P of
          0: begin N := 15; D := 2; end;
          1: begin N := 4; D := 0; end;
          else begin N := 7; D := 3; end;
        end;
        Row('FloatToStrF', 'en', FormatNames[F] + ' ' + IntToStr(N) + ' ' + IntToStr(D),
          ValueText(Values[J]), Bits(Values[J]), FloatToStrF(Values[J], F, N, D, En));
      end;
  for J := Low(Values) to High(Values) do
    Row('FloatToStrF', 'de', 'Currency 15 2', ValueText(Values[J]), Bits(Values[J]),
      FloatToStrF(Values[J], ffCurrency, 15, 2, De));

  for J := Low(Values) to High(Values) do
  begin
    Row('FloatToStr', 'en', '', ValueText(Values[J]), Bits(Values[J]), FloatToStr(Values[J], En));
    Row('FloatToStr', 'de', '', ValueText(Values[J]), Bits(Values[J]), FloatToStr(Values[J], De));
  end;

  for I := Low(IntTexts) to High(IntTexts) do
  begin
    try
      S := IntToStr(StrToInt(IntTexts[I]));
    except
      on E: Exception do S := '!' + E.ClassName;
    end;
    Row('StrToInt', 'en', '', IntTexts[I], '', S);
  end;

  for I := Low(FloatTexts) to High(FloatTexts) do
  begin
    try
      S := Bits(StrToFloat(FloatTexts[I], En));
    except
      on E: Exception do S := '!' + E.ClassName;
    end;
    Row('StrToFloat', 'en', '', FloatTexts[I], '', S);
    try
      S := Bits(StrToFloat(FloatTexts[I], De));
    except
      on E: Exception do S := '!' + E.ClassName;
    end;
    Row('StrToFloat', 'de', '', FloatTexts[I], '', S);
  end;

  for J := Low(RoundValues) to High(RoundValues) do
    Row('Round', 'en', '', ValueText(RoundValues[J]), Bits(RoundValues[J]), IntToStr(Round(RoundValues[J])));
  { Quarters from -50 to 50 put every half, and the values beside it, through Round. }
  for J := -200 to 200 do
    Row('Round', 'en', '', ValueText(J / 4), Bits(J / 4), IntToStr(Round(J / 4)));
  for J := Low(RoundEdges) to High(RoundEdges) do
  begin
    Row('Round', 'en', '', ValueText(RoundEdges[J]), Bits(RoundEdges[J]), IntToStr(Round(RoundEdges[J])));
    Row('Round', 'en', '', ValueText(-RoundEdges[J]), Bits(-RoundEdges[J]), IntToStr(Round(-RoundEdges[J])));
  end;

  ExtraFloatToStrRows;
  ExtraStrToIntRows;

  for I := 0 to 3 do
    for J := 0 to 5 do
    begin
      case J of
        0: N := 0;
        1: N := 255;
        2: N := 4096;
        3: N := $7FFFFFFF;
        4: N := -1;
        else N := 10;
      end;
      Row('IntToHex', 'en', IntToStr(I * 2), IntToStr(N), '', IntToHex(N, I * 2));
    end;
end.
