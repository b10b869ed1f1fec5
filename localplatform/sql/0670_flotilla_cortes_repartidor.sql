-- A fleet's driver cash cuts, recorded once: the procedure takes a key made on the device, so a cut retried
-- after a time-out is the same cut, and lowers the driver's debt in one guarded statement (no lost update when
-- two cuts meet). Only the fleet's administrator writes its drivers, operators and cuts; before this the
-- fleet rules also let a driver of the fleet change fellow drivers' approval and debt (its own included) and
-- insert operators. The administrator now also reads its drivers' profiles (name, phone, e-mail).

create table if not exists cortes_repartidor_flotilla (
  id_corte text primary key,
  id_flotilla text not null references flotillas (id) on delete cascade,
  id_repartidor text not null references repartidores (id) on delete cascade,
  monto numeric not null check (monto > 0),
  deuda_anterior numeric not null,
  deuda_nueva numeric not null,
  registrado_por text,
  creado_en timestamptz not null default now()
);
create index if not exists cortes_repartidor_flotilla_repartidor on cortes_repartidor_flotilla (id_repartidor);

-- The fleets the caller administers (not those it drives for).
create or replace function korvel_private.flotillas_administradas() returns text[]
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select coalesce(array_agg(f.id), '{}') from flotillas f where f.id_administrador = korvel_private.uid()
$$;

alter table cortes_repartidor_flotilla enable row level security;
drop policy if exists corte_de_la_flotilla on cortes_repartidor_flotilla;
create policy corte_de_la_flotilla on cortes_repartidor_flotilla for select to authenticated
  using (id_flotilla = any ((select korvel_private.flotillas_administradas())::text[])
         or id_repartidor = (select korvel_private.uid()));
grant select on cortes_repartidor_flotilla to authenticated;
grant all on cortes_repartidor_flotilla to service_role;

-- Drivers: each reads its own row; the fleet's administrator reads and writes the fleet's.
drop policy if exists repartidor_propio on repartidores;
drop policy if exists repartidor_lectura on repartidores;
create policy repartidor_lectura on repartidores for select to authenticated
  using (id = (select korvel_private.uid())
         or id_flotilla = any ((select korvel_private.flotillas_administradas())::text[]));
drop policy if exists repartidor_escritura on repartidores;
create policy repartidor_escritura on repartidores for all to authenticated
  using (id_flotilla = any ((select korvel_private.flotillas_administradas())::text[]))
  with check (id_flotilla = any ((select korvel_private.flotillas_administradas())::text[]));

-- Operators and the fleet's settlements: read by the fleet, written by its administrator.
do $$
declare
  v_tabla text;
begin
  foreach v_tabla in array array['operadores_flotilla', 'liquidaciones_flotilla'] loop
    execute format('drop policy if exists flotilla_propia on %I', v_tabla);
    execute format('drop policy if exists flotilla_lectura on %I', v_tabla);
    execute format('create policy flotilla_lectura on %I for select to authenticated '
                   'using (id_flotilla = any ((select korvel_private.flotillas_del_llamante())::text[]))', v_tabla);
    execute format('drop policy if exists flotilla_escritura on %I', v_tabla);
    execute format('create policy flotilla_escritura on %I for all to authenticated '
                   'using (id_flotilla = any ((select korvel_private.flotillas_administradas())::text[])) '
                   'with check (id_flotilla = any ((select korvel_private.flotillas_administradas())::text[]))',
                   v_tabla);
  end loop;
end
$$;

-- A fleet's administrator reads the profiles of the fleet's drivers.
drop policy if exists perfil_repartidor_de_mi_flotilla on profiles;
create policy perfil_repartidor_de_mi_flotilla on profiles for select to authenticated
  using (id in (select r.id from repartidores r
                where r.id_flotilla = any ((select korvel_private.flotillas_administradas())::text[])));

-- The cut: `p_id_corte` is the device's key; a repeat answers the cut already recorded.
drop function if exists fn_liquidar_deuda_repartidor_flotilla(text, numeric);
create or replace function fn_liquidar_deuda_repartidor_flotilla(p_id_repartidor text, p_monto numeric,
                                                                 p_id_corte text default null) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_flotilla text;
  v_clave text := coalesce(nullif(btrim(coalesce(p_id_corte, '')), ''), gen_random_uuid()::text);
  v_corte cortes_repartidor_flotilla;
  v_anterior numeric;
  v_nueva numeric;
begin
  select id_flotilla into v_flotilla from repartidores where id = p_id_repartidor;
  if v_flotilla is null or not (v_flotilla = any (korvel_private.flotillas_administradas())) then
    raise exception 'Solo el administrador de la flotilla registra los cortes de sus repartidores'
      using errcode = '42501';
  end if;
  if p_monto is null or p_monto <= 0 or p_monto = 'NaN'::numeric then
    raise exception 'El monto recibido debe ser mayor a cero' using errcode = '22023';
  end if;
  -- The key first: a repeat, even one racing the first call, finds the recorded cut and debits nothing.
  insert into cortes_repartidor_flotilla (id_corte, id_flotilla, id_repartidor, monto, deuda_anterior, deuda_nueva,
                                          registrado_por)
  values (v_clave, v_flotilla, p_id_repartidor, p_monto, 0, 0, korvel_private.uid())
  on conflict (id_corte) do nothing
  returning * into v_corte;
  if v_corte.id_corte is null then
    select * into v_corte from cortes_repartidor_flotilla where id_corte = v_clave;
    if v_corte.id_repartidor <> p_id_repartidor then
      raise exception 'La clave del corte ya se usó para otro repartidor' using errcode = '23505';
    end if;
    return to_jsonb(v_corte) || jsonb_build_object('repetido', true);
  end if;
  -- One statement lowers the debt under the row's lock; two cuts that meet never lose either.
  update repartidores set deuda_plataforma = round(coalesce(deuda_plataforma, 0) - p_monto, 2)
  where id = p_id_repartidor
  returning round(deuda_plataforma + p_monto, 2), deuda_plataforma into v_anterior, v_nueva;
  update cortes_repartidor_flotilla set deuda_anterior = v_anterior, deuda_nueva = v_nueva
  where id_corte = v_clave
  returning * into v_corte;
  return to_jsonb(v_corte) || jsonb_build_object('repetido', false);
end
$$;
revoke all on function fn_liquidar_deuda_repartidor_flotilla(text, numeric, text) from public;
grant execute on function fn_liquidar_deuda_repartidor_flotilla(text, numeric, text) to authenticated, service_role;
