-- Each business keeps to itself. The gateway logs in as `authenticator` and switches, inside each
-- request's transaction, to `anon` (the public key), `authenticated` (a signed-in token) or, for its own
-- internal work, `service_role`. Nothing is granted by default: every table gets its grants and row rules
-- from the helpers below (docs/platform-wire.md shows how a later migration uses them).

do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'anon') then
    create role anon nologin noinherit;
  end if;
  if not exists (select 1 from pg_roles where rolname = 'authenticated') then
    create role authenticated nologin noinherit;
  end if;
  if not exists (select 1 from pg_roles where rolname = 'service_role') then
    create role service_role nologin noinherit bypassrls;
  end if;
  if not exists (select 1 from pg_roles where rolname = 'authenticator') then
    -- Its password is set by korvel_localplatform at each start and kept nowhere.
    create role authenticator login noinherit;
  end if;
end
$$;
grant anon, authenticated, service_role to authenticator;

revoke all on schema public from public;
grant usage on schema public to anon, authenticated, service_role;
grant usage on schema korvel_lp to anon, authenticated, service_role;
grant usage on schema extensions to service_role;

-- Procedures: signed-in callers only unless a migration grants anon one by name; every procedure checks
-- its caller itself.
revoke execute on all functions in schema public from public;
grant execute on all functions in schema public to authenticated, service_role;
alter default privileges in schema public revoke execute on functions from public;
alter default privileges in schema public grant execute on functions to authenticated, service_role;
grant usage, select on all sequences in schema public to authenticated, service_role;

-- Internal helpers live here: the gateway serves only `public`, so nothing here is callable over rpc.
create schema if not exists korvel_private;
revoke all on schema korvel_private from public;
grant usage on schema korvel_private to anon, authenticated, service_role;
alter default privileges in schema korvel_private revoke execute on functions from public;

do $$
declare
  v_fn record;
begin
  for v_fn in
    select p.oid::regprocedure as sig from pg_proc p join pg_namespace n on n.oid = p.pronamespace
    where n.nspname = 'public' and p.proname like 'fn\_lp\_%'
  loop
    execute format('alter function %s set schema korvel_private', v_fn.sig);
  end loop;
end
$$;
revoke execute on all functions in schema korvel_private from public;

-- Procedures that call a moved helper by its bare name find it on their search path.
do $$
declare
  v_fn record;
begin
  for v_fn in
    select p.oid::regprocedure as sig from pg_proc p join pg_namespace n on n.oid = p.pronamespace
    where n.nspname = 'public' and p.prosrc like '%fn\_lp\_%'
  loop
    execute format('alter function %s set search_path = public, korvel_private, extensions, pg_temp', v_fn.sig);
  end loop;
end
$$;

-- Triggers run their helpers with the owner's rights and a fixed search path.
do $$
declare
  v_fn record;
begin
  for v_fn in
    select p.oid::regprocedure as sig from pg_proc p join pg_namespace n on n.oid = p.pronamespace
    where n.nspname = 'korvel_private' and p.proname like 'fn\_lp\_%'
  loop
    execute format('alter function %s security definer set search_path = public, korvel_private, extensions, pg_temp',
                   v_fn.sig);
  end loop;
end
$$;

-- The role the request switched to ('none' outside a request: migrations, the server's own work).
create or replace function korvel_private.rol_api() returns text
language sql stable as $$ select coalesce(nullif(current_setting('role', true), ''), 'none') $$;

create or replace function korvel_private.uid() returns text
language sql stable as $$ select korvel_private.fn_lp_jwt_claims() ->> 'sub' $$;

-- The businesses the caller may reach: the token's business; and for a person (not a terminal) the
-- businesses they own, their profile's business and those where they work with access on.
create or replace function korvel_private.negocios_del_llamante() returns text[]
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  with c as (select korvel_private.fn_lp_jwt_claims() as claims),
       p as (select claims ->> 'sub' as sub,
                    coalesce(claims ->> 'is_terminal', 'false') = 'true' as terminal,
                    nullif(claims ->> 'id_negocio', '') as negocio
             from c)
  select coalesce(array_agg(distinct id) filter (where id is not null), '{}') from (
    select p.negocio as id from p
    union all
    select n.id from p join negocios n on n.id_profile = p.sub where not p.terminal
    union all
    select pr.id_negocio from p join profiles pr on pr.id = p.sub where not p.terminal
    union all
    select e.id_negocio from p join empleados_negocio e on e.id = p.sub where not p.terminal and e.estado_acceso
  ) t
$$;

-- The fleets the caller administers or drives for.
create or replace function korvel_private.flotillas_del_llamante() returns text[]
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select coalesce(array_agg(distinct id) filter (where id is not null), '{}') from (
    select f.id from flotillas f where f.id_administrador = korvel_private.uid()
    union all
    select r.id_flotilla from repartidores r where r.id = korvel_private.uid()
  ) t
$$;

create or replace function korvel_private.puede_negocio(p_id_negocio text) returns boolean
language sql stable as $$
  select korvel_private.rol_api() not in ('anon', 'authenticated')
         or p_id_negocio = any (korvel_private.negocios_del_llamante())
$$;

-- Procedures running as the caller may use the moved helpers, but for the two that reach past any business
-- (re-keying a profile, writing any realtime path), which only definer code calls.
do $$
declare
  v_fn record;
begin
  for v_fn in
    select p.oid::regprocedure as sig from pg_proc p join pg_namespace n on n.oid = p.pronamespace
    where n.nspname = 'korvel_private' and p.proname like 'fn\_lp\_%'
      and p.proname not in ('fn_lp_rekey_profile', 'fn_lp_escribir_rtdb')
      and p.prorettype <> 'trigger'::regtype
  loop
    execute format('grant execute on function %s to authenticated, service_role', v_fn.sig);
  end loop;
end
$$;
grant execute on function korvel_private.fn_lp_jwt_claims(), korvel_private.rol_api(), korvel_private.uid(),
  korvel_private.negocios_del_llamante(), korvel_private.flotillas_del_llamante(),
  korvel_private.puede_negocio(text) to anon, authenticated, service_role;

-- Rules for a table with a business column: rows reach only callers of that business.
create or replace function korvel_private.reglas_por_negocio(p_tabla regclass, p_columna text default 'id_negocio')
returns void language plpgsql as $$
begin
  execute format('alter table %s enable row level security', p_tabla);
  execute format('drop policy if exists negocio_propio on %s', p_tabla);
  execute format('create policy negocio_propio on %s to authenticated '
                 'using (%I = any ((select korvel_private.negocios_del_llamante())::text[])) '
                 'with check (%I = any ((select korvel_private.negocios_del_llamante())::text[]))',
                 p_tabla, p_columna, p_columna);
  execute format('grant select, insert, update, delete on %s to authenticated', p_tabla);
  execute format('grant all on %s to service_role', p_tabla);
end
$$;

-- Rules for a child table: a row reaches the caller when its parent row does (under the parent's rules).
create or replace function korvel_private.reglas_por_padre(p_tabla regclass, p_columna text, p_padre regclass,
                                                           p_columna_padre text) returns void
language plpgsql as $$
declare
  v_nombre text := (select relname from pg_class where oid = p_tabla);
  v_regla text;
begin
  v_regla := format('exists (select 1 from %s _lp_padre where _lp_padre.%I = %I.%I)', p_padre, p_columna_padre,
                    v_nombre, p_columna);
  execute format('alter table %s enable row level security', p_tabla);
  execute format('drop policy if exists padre_propio on %s', p_tabla);
  execute format('create policy padre_propio on %s to authenticated using (%s) with check (%s)', p_tabla, v_regla,
                 v_regla);
  execute format('grant select, insert, update, delete on %s to authenticated', p_tabla);
  execute format('grant all on %s to service_role', p_tabla);
end
$$;

-- Rules for reference data every signed-in caller reads and only the platform writes.
create or replace function korvel_private.reglas_de_lectura(p_tabla regclass) returns void
language plpgsql as $$
begin
  execute format('alter table %s enable row level security', p_tabla);
  execute format('drop policy if exists lectura on %s', p_tabla);
  execute format('create policy lectura on %s for select to authenticated using (true)', p_tabla);
  execute format('grant select on %s to authenticated', p_tabla);
  execute format('grant all on %s to service_role', p_tabla);
end
$$;

-- A row written without its business belongs to the token's business.
create or replace function korvel_private.fn_lp_negocio_por_defecto() returns trigger
language plpgsql as $$
begin
  if new.id_negocio is null then
    new.id_negocio := nullif(korvel_private.fn_lp_jwt_claims() ->> 'id_negocio', '');
  end if;
  return new;
end
$$;

select korvel_private.reglas_por_negocio(t::regclass) from unnest(array[
  'empleados_negocio', 'terminales_negocio', 'registro_actividad', 'categorias', 'productos',
  'grupos_modificadores', 'reglas_precio_programado', 'areas_mesas', 'mesas', 'secciones_areas', 'reservaciones',
  'cupones', 'puntos_fidelidad_cliente', 'cortes_caja', 'ventas', 'citas_agenda', 'cajitas_propinas', 'movimientos_caja',
  'grupos_negocio', 'proveedores', 'erp_configuracion', 'erp_categorias', 'erp_transacciones',
  'erp_conceptos_salida', 'erp_pagos_habituales', 'erp_recordatorios', 'erp_mermas', 'asistencias_empleados',
  'erp_nominas', 'creditos_empleados', 'vales_clientes', 'horarios', 'excepciones_horario',
  'repartidores_locales', 'socios_negocio', 'liquidaciones_negocio']) t;

select korvel_private.reglas_por_padre('producto_variantes', 'id_producto', 'productos', 'id');
select korvel_private.reglas_por_padre('opciones_modificadores', 'id_grupo', 'grupos_modificadores', 'id');
select korvel_private.reglas_por_padre('producto_grupos_modificadores', 'id_producto', 'productos', 'id');
select korvel_private.reglas_por_padre('regla_precio_categorias', 'id_regla', 'reglas_precio_programado', 'id');
select korvel_private.reglas_por_padre('regla_precio_productos', 'id_regla', 'reglas_precio_programado', 'id');
select korvel_private.reglas_por_padre('detalles_venta', 'id_venta', 'ventas', 'id_venta');

select korvel_private.reglas_de_lectura(t::regclass) from unnest(array[
  'tipos_negocio', 'configuracion_plataforma', 'configuraciones_globales']) t;

do $$
declare
  v_tabla text;
begin
  foreach v_tabla in array array['ventas', 'citas_agenda', 'registro_actividad', 'movimientos_caja'] loop
    execute format('drop trigger if exists %I on %I', v_tabla || '_negocio_por_defecto', v_tabla);
    execute format('create trigger %I before insert on %I for each row '
                   'execute function korvel_private.fn_lp_negocio_por_defecto()', v_tabla || '_negocio_por_defecto',
                   v_tabla);
  end loop;
end
$$;

-- Businesses: the owner creates one; callers of the business read and change it.
alter table negocios enable row level security;
drop policy if exists negocio_lectura on negocios;
create policy negocio_lectura on negocios for select to authenticated
  using (id = any ((select korvel_private.negocios_del_llamante())::text[]) or id_profile = (select korvel_private.uid()));
drop policy if exists negocio_alta on negocios;
create policy negocio_alta on negocios for insert to authenticated
  with check (id_profile = (select korvel_private.uid()));
drop policy if exists negocio_cambio on negocios;
create policy negocio_cambio on negocios for update to authenticated
  using (id = any ((select korvel_private.negocios_del_llamante())::text[]))
  with check (id = any ((select korvel_private.negocios_del_llamante())::text[]));
drop policy if exists negocio_baja on negocios;
create policy negocio_baja on negocios for delete to authenticated using (id_profile = (select korvel_private.uid()));
grant select, insert, update, delete on negocios to authenticated;
grant all on negocios to service_role;

-- Profiles: one's own, and those of the people of one's businesses. A profile ties itself only to a business
-- of the caller and never makes itself platform support.
alter table profiles enable row level security;
drop policy if exists perfil_lectura on profiles;
create policy perfil_lectura on profiles for select to authenticated
  using (id = (select korvel_private.uid()) or id_negocio = any ((select korvel_private.negocios_del_llamante())::text[])
         or id in (select e.id from empleados_negocio e));
drop policy if exists perfil_propio on profiles;
create policy perfil_propio on profiles for insert to authenticated
  with check (id = (select korvel_private.uid()) and coalesce(rol, '') <> 'super_admin'
              and (id_negocio is null or id_negocio = any ((select korvel_private.negocios_del_llamante())::text[])));
drop policy if exists perfil_cambio on profiles;
create policy perfil_cambio on profiles for update to authenticated
  using (id = (select korvel_private.uid()))
  with check (id = (select korvel_private.uid())
              and (id_negocio is null or id_negocio = any ((select korvel_private.negocios_del_llamante())::text[])));
drop policy if exists perfil_baja on profiles;
create policy perfil_baja on profiles for delete to authenticated using (id = (select korvel_private.uid()));
grant select, insert, update, delete on profiles to authenticated;
grant all on profiles to service_role;

create or replace function korvel_private.fn_lp_rol_protegido() returns trigger
language plpgsql as $$
begin
  if korvel_private.rol_api() in ('anon', 'authenticated') and new.rol = 'super_admin'
     and old.rol is distinct from 'super_admin' then
    raise exception 'Un perfil no puede darse el rol de soporte' using errcode = '42501';
  end if;
  return new;
end
$$;
drop trigger if exists profiles_rol_protegido on profiles;
create trigger profiles_rol_protegido before update of rol on profiles
  for each row execute function korvel_private.fn_lp_rol_protegido();

-- Customers have no business: any signed-in business finds them by telephone, as the counter needs.
do $$
declare
  v_tabla text;
begin
  foreach v_tabla in array array['clientes', 'direcciones_cliente', 'cliente_vehiculos'] loop
    execute format('alter table %I enable row level security', v_tabla);
    execute format('drop policy if exists plataforma on %I', v_tabla);
    execute format('create policy plataforma on %I to authenticated using (true) with check (true)', v_tabla);
    execute format('grant select, insert, update, delete on %I to authenticated', v_tabla);
    execute format('grant all on %I to service_role', v_tabla);
  end loop;
end
$$;

-- Fleets: their administrator and drivers.
alter table flotillas enable row level security;
drop policy if exists flotilla_propia on flotillas;
create policy flotilla_propia on flotillas to authenticated
  using (id = any ((select korvel_private.flotillas_del_llamante())::text[]))
  with check (id_administrador = (select korvel_private.uid()));
drop policy if exists flotilla_administrada on flotillas;
create policy flotilla_administrada on flotillas for select to authenticated
  using (id_administrador = (select korvel_private.uid()));
grant select, insert, update, delete on flotillas to authenticated;
grant all on flotillas to service_role;
alter table repartidores enable row level security;
drop policy if exists repartidor_propio on repartidores;
create policy repartidor_propio on repartidores to authenticated
  using (id = (select korvel_private.uid()) or id_flotilla = any ((select korvel_private.flotillas_del_llamante())::text[]))
  with check (id = (select korvel_private.uid())
              or id_flotilla = any ((select korvel_private.flotillas_del_llamante())::text[]));
grant select, insert, update, delete on repartidores to authenticated;
grant all on repartidores to service_role;
do $$
declare
  v_tabla text;
begin
  foreach v_tabla in array array['operadores_flotilla', 'liquidaciones_flotilla'] loop
    execute format('alter table %I enable row level security', v_tabla);
    execute format('drop policy if exists flotilla_propia on %I', v_tabla);
    execute format('create policy flotilla_propia on %I to authenticated '
                   'using (id_flotilla = any ((select korvel_private.flotillas_del_llamante())::text[])) '
                   'with check (id_flotilla = any ((select korvel_private.flotillas_del_llamante())::text[]))', v_tabla);
    execute format('grant select, insert, update, delete on %I to authenticated', v_tabla);
    execute format('grant all on %I to service_role', v_tabla);
  end loop;
end
$$;

-- Before sign-in: the update check reads the published versions; crash and diagnostic reports are written
-- (never read back) by anyone.
alter table versiones_app enable row level security;
drop policy if exists publicadas on versiones_app;
create policy publicadas on versiones_app for select to anon, authenticated using (true);
grant select on versiones_app to anon, authenticated;
grant all on versiones_app to service_role;
do $$
declare
  v_tabla text;
begin
  foreach v_tabla in array array['reportes_diagnostico', 'reportes_crash'] loop
    execute format('alter table %I enable row level security', v_tabla);
    execute format('drop policy if exists reporte_alta on %I', v_tabla);
    execute format('create policy reporte_alta on %I for insert to anon, authenticated with check (true)', v_tabla);
    execute format('drop policy if exists reporte_lectura on %I', v_tabla);
    execute format('create policy reporte_lectura on %I for select to authenticated '
                   'using (id_negocio = any ((select korvel_private.negocios_del_llamante())::text[]))', v_tabla);
    execute format('grant insert on %I to anon', v_tabla);
    execute format('grant select, insert on %I to authenticated', v_tabla);
    execute format('grant all on %I to service_role', v_tabla);
  end loop;
end
$$;
alter function registrar_reporte_crash_guardian(text, text, text, jsonb, text, text, text, text, jsonb)
  security definer set search_path = public, pg_temp;
grant execute on function registrar_reporte_crash_guardian(text, text, text, jsonb, text, text, text, text, jsonb)
  to anon;

-- The migrations' own book: nobody's business.
alter table _korvel_migrations enable row level security;

-- Procedures that reach past the caller's rows check the caller themselves.
alter function fn_vincular_perfil_email(text, text) security definer
  set search_path = public, korvel_private, extensions, pg_temp;
alter function fn_vincular_perfil_telefono(text, text) security definer
  set search_path = public, korvel_private, extensions, pg_temp;
alter function fn_superadmin_obtener_negocios_soporte() security definer
  set search_path = public, korvel_private, extensions, pg_temp;

create or replace function fn_asegurar_perfil_empleado(p_id_empleado text, p_telefono text default null,
                                                       p_nombre text default null, p_rol text default null,
                                                       p_id_negocio text default null) returns text
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_digits text := right(regexp_replace(coalesce(p_telefono, ''), '\D', '', 'g'), 10);
  v_id text;
  v_rol text;
begin
  if p_id_negocio is null or not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Solo el personal del negocio puede dar de alta a sus empleados' using errcode = '42501';
  end if;
  if p_rol = 'super_admin' then
    raise exception 'Un empleado no puede tener el rol de soporte' using errcode = '42501';
  end if;
  select id, rol into v_id, v_rol from profiles where id = nullif(p_id_empleado, '');
  if v_id is null and v_digits <> '' then
    select id, rol into v_id, v_rol from profiles
    where telefono in ('+52' || v_digits, v_digits) order by created_at limit 1;
  end if;
  if v_id is null then
    v_id := coalesce(nullif(p_id_empleado, ''), gen_random_uuid()::text);
    insert into profiles (id, display_name, telefono, rol, id_negocio)
    values (v_id, nullif(trim(p_nombre), ''), nullif('+52' || v_digits, '+52'), p_rol, p_id_negocio);
  else
    -- An administrator keeps their own role and business.
    update profiles set
      display_name = coalesce(display_name, nullif(trim(p_nombre), '')),
      telefono = coalesce(telefono, nullif('+52' || v_digits, '+52')),
      rol = case when v_rol in ('admin', 'super_admin') then rol else coalesce(p_rol, rol) end,
      id_negocio = case when v_rol in ('admin', 'super_admin') then id_negocio
                        else coalesce(p_id_negocio, id_negocio) end
    where id = v_id;
  end if;
  return v_id;
end
$$;
