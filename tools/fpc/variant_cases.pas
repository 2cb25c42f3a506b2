{ Prints the expected results of Variant operators and conversions as a tab-separated table
  that tests/platform/variant_test.cpp compares with rtl::Variant.
  Regenerate (Free Pascal 3.2.2; never needed by the build):
    cd tools/fpc && fpc -O1 -FE/tmp variant_cases.pas && /tmp/variant_cases > ../../tests/platform/fixtures/variant_cases.tsv
  Columns: operation, left operand, right operand (empty for unary ones), result as
  "Type:text" (text as VarToStr gives it), or "!" and the exception class name.
  Operands are written "Type:text" too: Empty, Null, Byte:200, Smallint:-3, Integer:7,
  Double:2.5, Date:45000.5, Boolean:True, String:12. }
program variant_cases;

{$mode delphi}{$H+}

uses
  SysUtils, Variants;

const
  Operands: array[0..15] of string = (
    'Empty', 'Null', 'Byte:200', 'Smallint:-3', 'Integer:7', 'Integer:-2', 'Integer:2147483647',
    'Integer:0', 'Double:2.5', 'Double:-0.5', 'Date:45000.5', 'Boolean:True', 'Boolean:False',
    'String:12', 'String:abc', 'String:2.5');
  Ops: array[0..14] of string = (
    '+', '-', '*', '/', 'div', 'mod', 'and', 'or', 'xor', '=', '<>', '<', '>', '<=', '>=');

function Make(const S: string): Variant;
var
  P: Integer;
  T, V: string;
  D: Double;
  Dt: TDateTime;
begin
  P := Pos(':', S);
  if P = 0 then begin T := S; V := ''; end
  else begin T := Copy(S, 1, P - 1); V := Copy(S, P + 1, MaxInt); end;
  if T = 'Empty' then Result := Unassigned
  else if T = 'Null' then Result := Null
  else if T = 'Byte' then Result := Byte(StrToInt(V))
  else if T = 'Smallint' then Result := SmallInt(StrToInt(V))
  else if T = 'Integer' then Result := LongInt(StrToInt(V))
  else if T = 'Double' then begin D := StrToFloat(V); Result := D; end
  else if T = 'Date' then begin Dt := StrToFloat(V); Result := Dt; end
  else if T = 'Boolean' then Result := (V = 'True')
  else Result := V;
end;

function TypeText(const V: Variant): string;
begin
  case VarType(V) of
    varEmpty: Result := 'Empty';
    varNull: Result := 'Null';
    varByte: Result := 'Byte';
    varSmallint: Result := 'Smallint';
    varInteger: Result := 'Integer';
    varDouble: Result := 'Double';
    varDate: Result := 'Date';
    varBoolean: Result := 'Boolean';
    varString, varUString, varOleStr: Result := 'String';
    varInt64: Result := 'Int64';
    varShortInt: Result := 'ShortInt';
    varWord: Result := 'Word';
    varLongWord: Result := 'LongWord';
    varSingle: Result := 'Single';
    varCurrency: Result := 'Currency';
  else
    Result := 'Type' + IntToStr(VarType(V));
  end;
end;

function Show(const V: Variant): string;
begin
  if VarType(V) = varBoolean then
  begin
    if V then Result := 'Boolean:True' else Result := 'Boolean:False';
  end
  else if VarType(V) = varDouble then
    Result := 'Double:' + FloatToStr(Double(V))
  else if VarType(V) = varDate then
    Result := 'Date:' + FloatToStr(Double(VarAsType(V, varDouble)))
  else
    Result := TypeText(V) + ':' + VarToStr(V);
end;

function Apply(const Op: string; const A, B: Variant): Variant;
begin
  if Op = '+' then Result := A + B
  else if Op = '-' then Result := A - B
  else if Op = '*' then Result := A * B
  else if Op = '/' then Result := A / B
  else if Op = 'div' then Result := A div B
  else if Op = 'mod' then Result := A mod B
  else if Op = 'and' then Result := A and B
  else if Op = 'or' then Result := A or B
  else if Op = 'xor' then Result := A xor B
  else if Op = '=' then Result := A = B
  else if Op = '<>' then Result := A <> B
  else if Op = '<' then Result := A < B
  else if Op = '>' then Result := A > B
  else if Op = '<=' then Result := A <= B
  else Result := A >= B;
end;

var
  I, J, K: Integer;
  S: string;
begin
  DefaultFormatSettings.DecimalSeparator := '.';
  DefaultFormatSettings.ThousandSeparator := ',';
  DefaultFormatSettings.DateSeparator := '/';
  DefaultFormatSettings.TimeSeparator := ':';
  DefaultFormatSettings.ShortDateFormat := 'M/d/yyyy';
  DefaultFormatSettings.LongTimeFormat := 'h:nn:ss';
  DefaultTextLineBreakStyle := tlbsCRLF;
  for K := Low(Ops) to High(Ops) do
    for I := Low(Operands) to High(Operands) do
      for J := Low(Operands) to High(Operands) do
      begin
        { Division by a zero operand, or with an Empty one, stops Free Pascal's variant
          code with a run-time error instead of an exception; the C++ test covers those
          cases by hand. Free Pascal also refuses '/' on Booleans, which the runtime
          library divides as the integers -1 and 0. }
        if ((Ops[K] = '/') or (Ops[K] = 'div') or (Ops[K] = 'mod')) and
          ((Operands[I] = 'Empty') or (Operands[J] = 'Empty') or (Operands[J] = 'Integer:0') or
           (Operands[J] = 'Boolean:False')) then
          Continue;
        if (Ops[K] = '/') and ((Copy(Operands[I], 1, 7) = 'Boolean') or (Copy(Operands[J], 1, 7) = 'Boolean')) then
          Continue;
        try
          S := Show(Apply(Ops[K], Make(Operands[I]), Make(Operands[J])));
        except
          on E: Exception do S := '!' + E.ClassName;
        end;
        Write(Ops[K], #9, Operands[I], #9, Operands[J], #9, S, #10);
      end;
  for I := Low(Operands) to High(Operands) do
  begin
    try S := Show(-Make(Operands[I])); except on E: Exception do S := '!' + E.ClassName; end;
    Write('neg', #9, Operands[I], #9, '', #9, S, #10);
    try S := Show(not Make(Operands[I])); except on E: Exception do S := '!' + E.ClassName; end;
    Write('not', #9, Operands[I], #9, '', #9, S, #10);
    try S := VarToStr(Make(Operands[I])); except on E: Exception do S := '!' + E.ClassName; end;
    Write('VarToStr', #9, Operands[I], #9, '', #9, S, #10);
    try S := FloatToStr(Double(Make(Operands[I]))); except on E: Exception do S := '!' + E.ClassName; end;
    Write('VarToDouble', #9, Operands[I], #9, '', #9, S, #10);
    try S := IntToStr(Integer(Make(Operands[I]))); except on E: Exception do S := '!' + E.ClassName; end;
    Write('VarToInt', #9, Operands[I], #9, '', #9, S, #10);
    try if Boolean(Make(Operands[I])) then S := 'True' else S := 'False'; except on E: Exception do S := '!' + E.ClassName; end;
    Write('VarToBool', #9, Operands[I], #9, '', #9, S, #10);
  end;
end.
